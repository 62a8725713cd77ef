#pragma once
// What the main frame sees of each notebook page: it tells a page what changed since the page
// last brought itself up to date, when it is selected or left, switches its automatic refresh
// off around every command, and asks whether and how it prints.
//
// A page derives first from a toolkit window and second from CMainPage; the frame gets from a
// notebook page to its CMainPage by dynamic_cast.

class wxPrintDialogData;

// Bits of m_RefreshFlags. The frame ORs them into every page in the notebook; callers pass one.
enum TMainPageRefresh {
    REFRESH_START = 1,    // program started
    REFRESH_KUNDE = 2,    // another customer opened
    REFRESH_SETUP = 4,    // the customer's setup changed
    REFRESH_DATEN = 8,    // new data read out
    REFRESH_NOTIZEN = 16, // notes changed
};

class CMainPage
{
public:
    CMainPage() = default;
    virtual ~CMainPage();
    CMainPage(const CMainPage&) = delete;
    CMainPage& operator=(const CMainPage&) = delete;

    // Brings the page up to date for the most comprehensive pending change (see
    // TakeRefreshFlags) and sets m_RefreshFlags to 0; nothing when it is 0 already.
    virtual void DoRefresh() = 0;
    // Default: DoRefresh when selected, nothing when left.
    virtual void OnPageSelected(bool bSelected);
    // Default: nothing. A page that talks to a logger on its own stops while disabled.
    virtual void EnableAutoRefresh(bool bEnable);
    // Default: false.
    virtual bool CanPrint();
    // Default: nothing.
    virtual void Print(wxPrintDialogData& printData);

    // The one change a refresh has to handle for these flags: 0 for none, else the first set
    // bit in the order REFRESH_START, REFRESH_KUNDE, REFRESH_SETUP, REFRESH_DATEN,
    // REFRESH_NOTIZEN (a larger change includes the lesser ones). Bits outside these five
    // assert and are ignored.
    static int GetRefreshAction(int flags);
    // GetRefreshAction of m_RefreshFlags, which is set to 0.
    int TakeRefreshFlags();

    // Changes not yet taken into account.
    int m_RefreshFlags = 0;
};
