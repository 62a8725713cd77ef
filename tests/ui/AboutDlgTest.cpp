// The About box under Xvfb: what it shows, how it is laid out, how it ends and where its link
// goes.
#include "ui/AboutDlg.h"

#include "support/GuiTestUtil.h"
#include "ui/DlgTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

TEST(AboutDlgTest, ShowsNameVersionRightsAndHomepage)
{
    CAboutDlg dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Info über Torvel"));
    EXPECT_EQ(dlg.GetName(), "dialog");

    // The five texts must appear in exactly this order, because vectors compare element by
    // element.
    const std::vector<wxString> texts = StaticTexts(&dlg);
    const std::vector<wxString> expected = {"Torvel", "Version 2.15", wxString::FromUTF8("Copyright © 2025"),
                                            "Vendrik GmbH", "Homepage:"};
    EXPECT_EQ(texts, expected);
    for (wxWindow* child : dlg.GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child)) {
            // Each static text keeps wxID_STATIC and wx's default name; the label names the
            // culprit on failure.
            EXPECT_EQ(child->GetId(), wxID_STATIC) << child->GetLabel();
            EXPECT_EQ(child->GetName(), "staticText") << child->GetLabel();
        }
    }

    // The product name stands out: bold, 28 pixels high; the version line is bold too.
    auto* product = dynamic_cast<wxStaticText*>(FindByLabel(&dlg, "Torvel"));
    auto* version = dynamic_cast<wxStaticText*>(FindByLabel(&dlg, "Version 2.15"));
    ASSERT_TRUE(product && version);
    EXPECT_EQ(product->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(product->GetFont().GetPixelSize().GetHeight(), 28);
    EXPECT_EQ(version->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    // The icon on either side of the name.
    std::vector<wxStaticBitmap*> icons = Children<wxStaticBitmap>(&dlg);
    ASSERT_EQ(icons.size(), 2u);
    for (wxStaticBitmap* icon : icons) {
        EXPECT_EQ(icon->GetName(), "staticBitmap");
        EXPECT_EQ(icon->GetBitmap().GetSize(), wxSize(32, 32));
        // Each icon's top lies above the bottom of the product name, putting it in the name's row.
        // The next two checks put the first icon left of the name and the second right of its end.
        EXPECT_LT(icon->GetPosition().y, product->GetPosition().y + product->GetSize().y);
    }
    EXPECT_LT(icons[0]->GetPosition().x, product->GetPosition().x);
    EXPECT_GT(icons[1]->GetPosition().x, product->GetPosition().x + product->GetSize().x);

    // The link shows the home page and, having no target of its own, opens what it shows.
    std::vector<wxHyperlinkCtrl*> links = Children<wxHyperlinkCtrl>(&dlg);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->GetLabel(), CAboutDlg::GetHomepageUrl());
    EXPECT_EQ(links[0]->GetURL(), CAboutDlg::GetHomepageUrl());
    // The label, the target and the public URL are one string, which must at least start with
    // http.
    EXPECT_TRUE(CAboutDlg::GetHomepageUrl().StartsWith("http"));

    EXPECT_EQ(Children<wxStaticLine>(&dlg).size(), 1u);
    auto* ok = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    // The mnemonic ampersand is part of the label. OK is the default item and no Cancel button
    // exists, so nothing else can end the dialog with a button.
    EXPECT_EQ(ok->GetLabel(), "&OK");
    EXPECT_EQ(ok->GetName(), "button");
    EXPECT_EQ(dlg.GetDefaultItem(), ok);
    EXPECT_EQ(dlg.FindWindow(wxID_CANCEL), nullptr);
}

TEST(AboutDlgTest, LayoutTopToBottomAndFixedSize)
{
    // A parent is needed to check centring. It is destroyed only after the block, once the dialog
    // on the stack is gone.
    wxFrame* parent = MakeParent();
    {
        CAboutDlg dlg(parent);
        ExpectFixedSizeAndCentred(dlg, *parent);
        const int yName = FindByLabel(&dlg, "Torvel")->GetPosition().y;
        const int yVersion = FindByLabel(&dlg, "Version 2.15")->GetPosition().y;
        const int yRights = FindByLabel(&dlg, wxString::FromUTF8("Copyright © 2025"))->GetPosition().y;
        const int yMaker = FindByLabel(&dlg, "Vendrik GmbH")->GetPosition().y;
        const int yHome = FindByLabel(&dlg, "Homepage:")->GetPosition().y;
        const int yLine = Children<wxStaticLine>(&dlg)[0]->GetPosition().y;
        const int yOk = dlg.FindWindow(wxID_OK)->GetPosition().y;
        // Strictly top to bottom; every y is printed on failure.
        EXPECT_TRUE(yName < yVersion && yVersion < yRights && yRights < yMaker && yMaker < yHome &&
                    yHome < yLine && yLine < yOk)
            << yName << " " << yVersion << " " << yRights << " " << yMaker << " " << yHome << " " << yLine
            << " " << yOk;
        // Rows centred horizontally.
        const int mid = dlg.GetClientSize().x / 2;
        for (const char* label : {"Version 2.15", "Vendrik GmbH"}) {
            const wxRect r = FindByLabel(&dlg, label)->GetRect();
            // 2 pixels of slack for rounding: a 101-pixel-wide text at x 50 has its centre at 100,
            // matching mid 100.
            EXPECT_NEAR(r.x + r.width / 2, mid, 2) << label;
        }
        const wxRect okRect = dlg.FindWindow(wxID_OK)->GetRect();
        EXPECT_NEAR(okRect.x + okRect.width / 2, mid, 2);

        // The window is captured as an artefact once repainted. The click on OK must end the modal
        // run with wxID_OK.
        const int rc = RunModal(dlg, [&dlg] {
            EXPECT_TRUE(WaitRepainted(&dlg));
            EXPECT_TRUE(SaveWindowArtifact(&dlg, "AboutDlg"));
            Click(dlg, wxID_OK);
        });
        EXPECT_EQ(rc, wxID_OK);
    }
    parent->Destroy();
}

TEST(AboutDlgTest, EnterPressesOk)
{
    CAboutDlg dlg(nullptr);
    const int rc = RunModal(dlg, [&dlg] {
        // Keys pressed before the focus settles could go nowhere. OK must then hold the focus for
        // Return to reach it.
        ASSERT_TRUE(PumpUntil([&dlg] { return FocusSettled(dlg); }));
        EXPECT_EQ(wxWindow::FindFocus(), dlg.FindWindow(wxID_OK));
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        // Waits until the dialog has left its modal loop before the lambda ends.
        PumpUntil([&dlg] { return !dlg.IsModal(); });
    });
    EXPECT_EQ(rc, wxID_OK);
}

TEST(AboutDlgTest, CloseBoxCancels)
{
    CAboutDlg dlg(nullptr);
    // Closing the window, as the close box does, must end the dialog with wxID_CANCEL, not
    // wxID_OK.
    const int rc = RunModal(dlg, [&dlg] { dlg.Close(); });
    EXPECT_EQ(rc, wxID_CANCEL);
}

TEST(AboutDlgTest, LinkGoesThroughTheBrowserLaunch)
{
    // The recorder is created before the dialog and read after the dialog's block, so it sees
    // every launch made while the dialog lived.
    TBrowserRecorder browser;
    {
        CAboutDlg dlg(nullptr);
        std::vector<wxHyperlinkCtrl*> links = Children<wxHyperlinkCtrl>(&dlg);
        ASSERT_EQ(links.size(), 1u);
        // What the control does on a click: its event, then the toolkit's own launch unless a
        // handler took the event.
        links[0]->SendEvent();
    }
    // Exactly one launch, with the home page's URL.
    EXPECT_EQ(browser.Urls(), std::vector<wxString>{CAboutDlg::GetHomepageUrl()});
}

} // namespace
