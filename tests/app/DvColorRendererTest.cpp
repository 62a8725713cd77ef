/*
 * Drives CDvColorRenderer inside a real, shown wxDataViewListCtrl: how the colour cell is drawn,
 * its size, rejection of values that are not colours, and what activation does with the colour
 * dialog and the shared custom colours. SetUp builds a frame with a text column and a colour
 * column holding two rows, then waits for the first repaint. Each test reads cells through
 * CellColour or drives the renderer through Activate. Dialogs are replaced either by TModalScript
 * or by SetColourDialogFn; TearDown resets the latter before the frame goes, so no later test
 * calls a function that captured this test's locals.
 */
#include "app/DvColorRenderer.h"
#include "app/ColourWx.h"

#include "support/AssertCatcher.h"
#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

namespace {

// A frame with a data-view list whose second column draws colours through the renderer.
class DvColorRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "renderer test", wxDefaultPosition, wxSize(400, 300));
        m_pList = new wxDataViewListCtrl(m_pFrame, wxID_ANY);
        m_pList->AppendTextColumn("Graph", wxDATAVIEW_CELL_INERT, 150);
        // The renderer gets the fixture's TCustomColors by pointer, so m_Custom is what the tests
        // read back to see what a confirmed dialog stored.
        m_pRenderer = new CDvColorRenderer(&m_Custom);
        // Model column 1 holds the colour variant that AppendRow pushes second in each row.
        m_pList->AppendColumn(new wxDataViewColumn("Farbe", m_pRenderer, 1, 120));
        AppendRow("red", *wxRED);
        AppendRow("green", wxColour(0, 200, 0));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pList, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        // Pixel reads and sizes in the tests depend on a list that has been laid out and painted
        // once.
        ASSERT_TRUE(WaitRepainted(m_pFrame)) << "the list was never shown";
    }
    void TearDown() override
    {
        SetColourDialogFn(nullptr);
        DestroyAndWait(m_pFrame);
    }

    void AppendRow(const wxString& name, const wxColour& colour)
    {
        wxVector<wxVariant> row;
        row.push_back(wxVariant(name));
        wxVariant v;
        // The colour goes into the variant through operator<<, the same form Activate later passes
        // to SetValue.
        v << colour;
        row.push_back(v);
        m_pList->AppendItem(row);
    }

    wxColour CellColour(int row)
    {
        wxVariant v;
        m_pList->GetValue(v, row, 1);
        wxColour c;
        c << v;
        return c;
    }

    // Activates the colour cell of a row the way the list does: value first, then activation.
    bool Activate(int row)
    {
        // Activate follows the list's order: SetValue receives the row's stored colour before
        // ActivateCell, because the dialog is seeded from the renderer's current value. A null
        // mouse event stands for keyboard activation.
        wxVariant v;
        m_pList->GetValue(v, row, 1);
        EXPECT_TRUE(m_pRenderer->SetValue(v));
        const wxDataViewItem item = m_pList->RowToItem(row);
        return m_pRenderer->ActivateCell(wxRect(0, 0, 120, 20), m_pList->GetModel(), item, 1, nullptr);
    }

    TCustomColors m_Custom;
    wxFrame* m_pFrame = nullptr;
    wxDataViewListCtrl* m_pList = nullptr;
    CDvColorRenderer* m_pRenderer = nullptr;
};

TEST_F(DvColorRendererTest, CellIsDrawnAsAFilledBar)
{
    const wxRect rect = m_pList->GetItemRect(m_pList->RowToItem(0), m_pList->GetColumn(1));
    ASSERT_GT(rect.width, 10);

    // Copy what the list shows and look for the red bar inside the cell, without its border.
    wxWindow* area = m_pList->GetMainWindow() ? m_pList->GetMainWindow() : m_pList;
    wxImage image;
    int red = 0;
    // Counts near-pure red pixels (red above 240, green and blue below 20) and repaints until more
    // than 100 are found. A bar 100 pixels wide and 10 high would give 1000, while a thin red
    // outline alone stays far lower.
    PumpUntil([&] {
        image = GetWindowShot(area);
        red = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) > 240 && image.GetGreen(x, y) < 20 && image.GetBlue(x, y) < 20)
                    ++red;
        return red > 100;
    });
    EXPECT_GT(red, 100) << "no red bar was drawn";
    // Keeps the shot as a test artifact; the save itself is expected to succeed.
    EXPECT_TRUE(SaveImageArtifact(image, "colour-renderer-cells"));
}

TEST_F(DvColorRendererTest, SizeFollowsColumnWidthAndTenDip)
{
    // The width follows column 1, and the height is 10 device-independent pixels passed through
    // FromDIP, e.g. 20 pixels at 200% scaling.
    const wxSize size = m_pRenderer->GetSize();
    EXPECT_EQ(size.x, m_pList->GetColumn(1)->GetWidth());
    EXPECT_EQ(size.y, m_pList->FromDIP(10));
    m_pList->GetColumn(1)->SetWidth(200);
    // Events are pumped until the renderer reports the new width, since the resize can take effect
    // only after pending events are handled.
    PumpUntil([&] { return m_pRenderer->GetSize().x == m_pList->GetColumn(1)->GetWidth(); });
    EXPECT_EQ(m_pRenderer->GetSize().x, m_pList->GetColumn(1)->GetWidth());
}

TEST_F(DvColorRendererTest, ValueOfWrongTypeAssertsAndKeepsColour)
{
    wxVariant v;
    v << *wxBLUE;
    // After a valid blue, a long variant makes SetValue assert and return false, and both
    // GetColour and GetValue still give blue.
    ASSERT_TRUE(m_pRenderer->SetValue(v));
    bool ok = true;
    EXPECT_WX_ASSERT(ok = m_pRenderer->SetValue(wxVariant(42L)));
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_pRenderer->GetColour(), *wxBLUE);
    wxVariant out;
    EXPECT_TRUE(m_pRenderer->GetValue(out));
    wxColour c;
    c << out;
    EXPECT_EQ(c, *wxBLUE);
}

TEST_F(DvColorRendererTest, ActivationOpensTheColourDialog)
{
    int colourDialogs = 0;
    // Counts only colour dialogs and cancels every modal dialog so that nothing blocks; Activate
    // still returns true and row 0 stays red.
    TModalScript script([&](wxDialog* dialog) {
        if (wxDynamicCast(dialog, wxColourDialog))
            ++colourDialogs;
        return wxID_CANCEL;
    });
    EXPECT_TRUE(Activate(0));
    EXPECT_EQ(colourDialogs, 1);
    EXPECT_EQ(CellColour(0), *wxRED);
}

TEST_F(DvColorRendererTest, ConfirmedChoiceChangesCellAndCustomColours)
{
    wxColour offered;
    // The replacement receives the list as parent and wxColourData with full choosing on.
    // Returning true acts as OK, with colour (10, 20, 30) and custom slot 4 set to (1, 2, 3).
    SetColourDialogFn([&](wxWindow* parent, wxColourData& data) {
        EXPECT_EQ(parent, m_pList);
        EXPECT_TRUE(data.GetChooseFull());
        offered = data.GetColour();
        data.SetColour(wxColour(10, 20, 30));
        data.SetCustomColour(4, wxColour(1, 2, 3));
        return true;
    });
    EXPECT_TRUE(Activate(1));
    // Row 1 was green, so green is offered; only row 1 changes, and slot 4 is copied into
    // m_Custom.
    EXPECT_EQ(offered, wxColour(0, 200, 0));
    EXPECT_EQ(CellColour(1), wxColour(10, 20, 30));
    EXPECT_EQ(CellColour(0), *wxRED);
    EXPECT_EQ(m_Custom.Get(4), TColour(1, 2, 3));

    // The next dialog offers the colour defined in this one.
    wxColour offeredCustom;
    // Returning false cancels this second dialog; what matters is that slot 4 from the first
    // dialog is offered again.
    SetColourDialogFn([&](wxWindow*, wxColourData& data) {
        offeredCustom = data.GetCustomColour(4);
        return false;
    });
    Activate(0);
    EXPECT_EQ(offeredCustom, wxColour(1, 2, 3));
}

TEST_F(DvColorRendererTest, CancelKeepsCellAndCustomColours)
{
    // Changes made inside a dialog that is then cancelled reach neither the cell nor m_Custom,
    // which must still equal a default TCustomColors.
    SetColourDialogFn([](wxWindow*, wxColourData& data) {
        data.SetColour(*wxBLACK);
        data.SetCustomColour(0, *wxBLACK);
        return false;
    });
    EXPECT_TRUE(Activate(0));
    EXPECT_EQ(CellColour(0), *wxRED);
    EXPECT_EQ(m_Custom, TCustomColors());
}

} // namespace
