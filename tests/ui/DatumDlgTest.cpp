// The date dialog under Xvfb: the calendar opens on the day handed in, OK and a double click
// give the day chosen, Cancel and the close box give nothing back.
#include "ui/DatumDlg.h"

#include "support/GuiTestUtil.h"
#include "ui/DlgTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/generic/calctrlg.h>
#include <wx/uiaction.h>

namespace {

wxGenericCalendarCtrl* Calendar(wxDialog& dlg)
{
    auto* cal = dynamic_cast<wxGenericCalendarCtrl*>(dlg.FindWindow(6139));
    EXPECT_NE(cal, nullptr) << "no calendar 6139";
    return cal;
}

// The user's pick of a day, as the calendar reports it.
void Pick(wxCalendarCtrlBase* cal, const TDatum& datum)
{
    ASSERT_TRUE(cal->SetDate(datum.GetWxDateTime()));
    PumpEvents(20);
}

// The middle of the cell where the calendar shows `day` as a day of its month, or
// wxDefaultPosition.
wxPoint DayCentre(wxGenericCalendarCtrl* cal, const TDatum& day)
{
    // A cell is some 20 pixels each way; a coarse grid finds it well inside (a hit test draws
    // the calendar's layout anew and is not cheap).
    const int step = 6;
    wxRect cell;
    const wxSize size = cal->GetClientSize();
    for (int y = 0; y < size.y; y += step) {
        for (int x = 0; x < size.x; x += step) {
            wxDateTime hit;
            if (cal->HitTest(wxPoint(x, y), &hit) == wxCAL_HITTEST_DAY && TDatum(hit) == day)
                cell = cell.IsEmpty() ? wxRect(x, y, 1, 1) : cell.Union(wxRect(x, y, 1, 1));
        }
    }
    return cell.IsEmpty() ? wxDefaultPosition : wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
}

// The weekday of the leftmost column head.
wxDateTime::WeekDay FirstColumn(wxGenericCalendarCtrl* cal)
{
    const wxSize size = cal->GetClientSize();
    for (int x = 0; x < size.x; x += 4) {
        for (int y = 0; y < size.y; y += 4) {
            wxDateTime::WeekDay wd = wxDateTime::Inv_WeekDay;
            if (cal->HitTest(wxPoint(x, y), nullptr, &wd) == wxCAL_HITTEST_HEADER)
                return wd;
        }
    }
    return wxDateTime::Inv_WeekDay;
}

// Days where a month, a year or the clock's offset changes (Berlin time in the tests).
const TDatum kDays[] = {
    {1, 1, 2024},   // first day of a year, month 1
    {31, 12, 2023}, // last day of a year, month 12
    {29, 2, 2024},  // leap day
    {31, 3, 2024},  // clocks go forward: the day has 23 hours
    {27, 10, 2024}, // clocks go back: the day has 25 hours
    {15, 6, 2031},
};

TEST(DatumDlgTest, ShowsCalendarAndButtons)
{
    CDatumDlg dlg(nullptr, TDatum(5, 3, 2024));
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Tag wählen"));
    EXPECT_EQ(dlg.GetName(), "dialog");
    EXPECT_EQ(dlg.GetDatum(), TDatum(5, 3, 2024));

    wxGenericCalendarCtrl* cal = Calendar(dlg);
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->GetName(), "CalendarCtrl");
    EXPECT_EQ(FirstColumn(cal), wxDateTime::Mon);
    const long style = cal->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAL_MONDAY_FIRST);
    EXPECT_TRUE(style & wxCAL_SEQUENTIAL_MONTH_SELECTION);
    EXPECT_TRUE(style & wxCAL_SHOW_SURROUNDING_WEEKS);

    const struct
    {
        int id;
        const char* label;
    } buttons[] = {{wxID_OK, "&OK"}, {wxID_CANCEL, "&Abbrechen"}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetName(), "button");
        // The buttons stand below the calendar.
        EXPECT_GT(button->GetPosition().y, cal->GetPosition().y + cal->GetSize().y - 1) << b.label;
    }
    EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));
}

TEST(DatumDlgTest, OpensOnTheDayHandedIn)
{
    for (const TDatum& day : kDays) {
        SCOPED_TRACE(day.StrIso());
        CDatumDlg dlg(nullptr, day);
        wxGenericCalendarCtrl* cal = Calendar(dlg);
        ASSERT_NE(cal, nullptr);
        const wxDateTime shown = cal->GetDate();
        EXPECT_EQ(TDatum(shown), day);
        EXPECT_EQ(shown.GetHour(), 0);
        EXPECT_EQ(shown.GetMinute(), 0);
    }
}

TEST(DatumDlgTest, OkGivesTheDayChosen)
{
    for (const TDatum& day : kDays) {
        SCOPED_TRACE(day.StrIso());
        CDatumDlg dlg(nullptr, TDatum(10, 7, 2020));
        const int rc = RunModal(dlg, [&dlg, &day] {
            Pick(Calendar(dlg), day);
            Click(dlg, wxID_OK);
        });
        EXPECT_EQ(rc, wxID_OK);
        EXPECT_EQ(dlg.GetDatum(), day);
    }
}

TEST(DatumDlgTest, DoubleClickOnADayEndsWithThatDay)
{
    CDatumDlg dlg(nullptr, TDatum(10, 7, 2020));
    const int rc = RunModal(dlg, [&dlg] {
        wxGenericCalendarCtrl* cal = Calendar(dlg);
        ASSERT_NE(cal, nullptr);
        ASSERT_TRUE(WaitRepainted(cal)) << "the calendar was never shown";
        const wxPoint target = DayCentre(cal, TDatum(23, 7, 2020));
        ASSERT_NE(target, wxDefaultPosition);
        wxUIActionSimulator mouse;
        mouse.MouseMove(cal->ClientToScreen(target));
        PumpEvents(20);
        mouse.MouseDblClick();
        PumpUntil([&dlg] { return !dlg.IsModal(); });
    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(dlg.GetDatum(), TDatum(23, 7, 2020));
}

TEST(DatumDlgTest, CancelAndCloseBoxKeepTheDayHandedIn)
{
    const struct
    {
        const char* name;
        bool bCloseBox;
    } cases[] = {{"cancel", false}, {"close box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDatumDlg dlg(nullptr, TDatum(31, 1, 2024));
        const int rc = RunModal(dlg, [&dlg, &c] {
            // Browse two months on first.
            Pick(Calendar(dlg), TDatum(31, 3, 2024));
            if (c.bCloseBox)
                dlg.Close();
            else
                Click(dlg, wxID_CANCEL);
        });
        EXPECT_EQ(rc, wxID_CANCEL);
        EXPECT_EQ(dlg.GetDatum(), TDatum(31, 1, 2024));
    }
}

TEST(DatumDlgTest, FixedSizeAndCentredOnItsParent)
{
    wxFrame* parent = MakeParent();
    {
        CDatumDlg dlg(parent, TDatum(14, 12, 2026));
        ExpectFixedSizeAndCentred(dlg, *parent);
        const int rc = RunModal(dlg, [&dlg] {
            EXPECT_TRUE(WaitRepainted(&dlg));
            EXPECT_TRUE(SaveWindowArtifact(&dlg, "DatumDlg"));
            Click(dlg, wxID_OK);
        });
        EXPECT_EQ(rc, wxID_OK);
        EXPECT_EQ(dlg.GetDatum(), TDatum(14, 12, 2026));
    }
    parent->Destroy();
}

} // namespace
