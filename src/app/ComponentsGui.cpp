/*
 * Implements the window-side helpers for long jobs on the GUI thread. CBusyCursor pairs the
 * toolkit's busy-cursor begin and end once per guard. CProgressInfo builds a frame or a dialog
 * with a gauge, disables the other windows while it lives, and repaints through PaintPending.
 * TJobWindowScope points g_UiYield at a job window and refuses close requests, then restores the
 * previous job window. InstallGuiYield routes g_UiYield through the toolkit's safe yield.
 */
#include "app/ComponentsGui.h"

#include "app/Components.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

// With bStart false the guard starts idle; Start may follow later, and the destructor's Stop then
// does nothing.
CBusyCursor::CBusyCursor(bool bStart, wxWindow* pWnd) : m_pWnd(pWnd)
{
    if (bStart)
        Start();
}

CBusyCursor::~CBusyCursor()
{
    Stop();
}

void CBusyCursor::Start()
{
    // m_bBusy keeps each guard to one begin/end pair, so a second Start does not raise the
    // toolkit's nesting count, and Stop ends only what this guard began.
    if (m_bBusy)
        return;
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    if (m_pWnd)
        m_pWnd->SetCursor(*wxHOURGLASS_CURSOR);
    m_bBusy = true;
}

void CBusyCursor::Stop()
{
    if (!m_bBusy)
        return;
    wxEndBusyCursor();
    if (m_pWnd)
        m_pWnd->SetCursor(wxNullCursor);
    m_bBusy = false;
}

CProgressInfo::CProgressInfo(const wxString& text, int range, wxWindow* parent)
{
    // The simple border and tool-window style give no caption and no task-bar entry; floating on
    // the parent is added only when there is a parent to float on.
    long style = wxSIMPLE_BORDER | wxFRAME_TOOL_WINDOW;
    if (parent)
        style |= wxFRAME_FLOAT_ON_PARENT;
    m_pFrame = new wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style, "frame");
    auto* panel = new wxPanel(m_pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    CreateContent(panel, text, range);
    // The frame has no sizer of its own, so it is sized to the panel's best size.
    m_pFrame->SetClientSize(panel->GetBestSize());
    m_pFrame->Layout();
    m_pFrame->Centre(wxBOTH);
    m_pDisabler = std::make_unique<wxWindowDisabler>();
    m_pFrame->Show();
    // Refresh followed by Update paints the frame at once, before the job starts blocking the GUI
    // thread.
    m_pFrame->Refresh();
    m_pFrame->Update();
}

CProgressInfo::CProgressInfo(const wxString& title, const wxString& text, int range, wxWindow* parent)
{
    m_pDlg = new wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          title.empty() ? 0 : wxCAPTION, "dialog");
    // SetSizeHints fits the dialog to its content and makes that size its minimum.
    CreateContent(m_pDlg, text, range)->SetSizeHints(m_pDlg);
    m_pDlg->Centre(wxBOTH);
    m_pDisabler = std::make_unique<wxWindowDisabler>();
    m_pDlg->Show();
    m_pDlg->Enable();
    m_pDlg->Update();
}

CProgressInfo::~CProgressInfo()
{
    // The other windows are enabled again before this one goes.
    m_pDisabler.reset();
    // Only one of m_pDlg and m_pFrame is set, depending on the constructor used. The frame is
    // hidden first so it vanishes at once; Close(true) closes it even if a handler would veto.
    if (m_pDlg) {
        m_pDlg->Destroy();
    } else if (m_pFrame) {
        m_pFrame->Hide();
        m_pFrame->Close(true);
    }
}

wxWindow* CProgressInfo::GetWindow() const
{
    if (m_pDlg)
        return m_pDlg;
    return m_pFrame;
}

void CProgressInfo::SetProgress(int value)
{
    // Both constructors set m_pGauge through CreateContent.
    m_pGauge->SetValue(value);
    PaintPending();
}

namespace {

// A request that cannot be vetoed is skipped, so the default handling still closes the window.
void RefuseClose(wxCloseEvent& event)
{
    if (event.CanVeto())
        event.Veto();
    else
        event.Skip();
}

} // namespace

// m_pPrevious keeps the outer scope's job window, so nested scopes restore it in reverse order.
TJobWindowScope::TJobWindowScope(wxWindow* pWin) : m_pWin(pWin), m_pPrevious(g_UiYield.m_pJobWin)
{
    g_UiYield.m_pJobWin = pWin;
    if (m_pWin)
        m_pWin->Bind(wxEVT_CLOSE_WINDOW, &RefuseClose);
}

TJobWindowScope::~TJobWindowScope()
{
    if (m_pWin)
        m_pWin->Unbind(wxEVT_CLOSE_WINDOW, &RefuseClose);
    g_UiYield.m_pJobWin = m_pPrevious;
}

void PaintPending()
{
    // During start-up or an autostart no event loop runs yet; a temporary one lets the window
    // repaint all the same.
    wxEventLoopGuarantor loop;
    // Only user-interface events (paint, layout) are handled; user input stays queued.
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
        active->YieldFor(wxEVT_CATEGORY_UI);
}

wxSizer* CProgressInfo::CreateContent(wxWindow* window, const wxString& text, int range)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // Passing true deletes any sizer the window had before.
    window->SetSizer(outer, true);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    // Margins go through FromDIP: at 200% scaling, 5 becomes 10 pixels.
    outer->Add(inner, 0, wxEXPAND | wxALL, window->FromDIP(5));
    if (!text.empty()) {
        auto* label =
            new wxStaticText(window, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        inner->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, window->FromDIP(5));
    }
    m_pGauge = new wxGauge(window, wxID_ANY, range, wxDefaultPosition, window->FromDIP(wxSize(200, 18)),
                           wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    inner->Add(m_pGauge, 0, wxEXPAND | wxALL, window->FromDIP(5));
    return outer;
}

// The bitmap has size in pixels; its logical size is size divided by scale. For example, 400×200
// pixels at scale 2 draw as 200×100.
wxBitmap CreateScaledBitmap(const wxSize& size, double scale, int depth)
{
    wxBitmap bitmap;
    bitmap.Create(size, depth);
    bitmap.SetScaleFactor(scale);
    return bitmap;
}

namespace {

bool GuiSafeYield(wxWindow* pWin, bool bOnlyIfNeeded)
{
    return wxSafeYield(pWin, bOnlyIfNeeded);
}

bool GuiSafeYieldFor(wxWindow* pWin, long eventsToProcess)
{
    // Without an application object there is nothing to yield to, so the result is false.
    return wxTheApp && wxTheApp->SafeYieldFor(pWin, eventsToProcess);
}

// Has static storage, so the pointer SetUiYieldBackend keeps stays valid for the whole run.
const TUiYieldBackend g_GuiYield = {&GuiSafeYield, &GuiSafeYieldFor};

} // namespace

void InstallGuiYield()
{
    SetUiYieldBackend(&g_GuiYield);
}
