#pragma once
// What the display-profile and the statistics-profile dialogs share: the placement, the tool
// bar with the profile choice and the tools to delete one or all profiles and to add one, the
// pane of available values with its add button and tree, the OK and Cancel buttons, and the
// handling of the profile list (choose, delete, delete all, create with the questions). The
// derived dialog holds the working copies and moves data between them and its controls.

#include <wx/arrstr.h>
#include <wx/dialog.h>

class CDevList;
class TBezeichnungen;
class wxChoice;
class wxPanel;
class wxSizer;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;
struct TSetupData;
struct TWindowPos;

// The window ids and message sites of one family of profile dialogs.
struct TProfilDlgIds
{
    int choice;                // profile choice
    int loeschen;              // tool "Profil löschen"
    int alleLoeschen;          // tool "Alle Profile löschen"
    int neu;                   // tool "Neues Profil hinzufügen"
    int hinzufuegen;           // add button of the value tree
    int tree;                  // tree of available values
    const char* siteLoeschen;  // "Profil "%s" wirklich löschen?"
    const char* siteAlle;      // "Wirklich alle Profile löschen?"
    const char* siteBisherige; // keep the automatic default profile's settings?
};

class CProfilDlgBase : public wxDialog
{
public:
    ~CProfilDlgBase() override = default;

    wxChoice* GetChoiceProfil() const { return m_pChoiceProfil; }
    wxTextCtrl* GetTextTitel() const { return m_pTextTitel; }
    wxTreeCtrl* GetTreeMessw() const { return m_pTreeMessw; }
    // Whether a selected tree item is a value (device and group items carry no data).
    bool HasSelectedMessw() const;

protected:
    CProfilDlgBase(const TProfilDlgIds& ids, const TSetupData* pSetup, const CDevList* pDevList,
                   const TBezeichnungen* pBez, TWindowPos* pWindowPos);

    // Creates the window titled "Profile verwalten" (resizable, with a maximise box) in the
    // stored size on the parent's display, or in the default size (dialog units) there.
    void CreateDlg(wxWindow* parent, const wxSize& defaultSizeDu);
    // Once the controls show the current profile: the dialog's minimum is the size at which
    // every control is whole; the dialog is laid out in its sizer, centred over the parent,
    // placed inside the display (no smaller than that minimum) and maximised when the stored
    // placement says so.
    void FinishLayout();
    // The tool bar: "Anzeigeprofil:", the profile choice (filled) and the three tools.
    wxSizer* CreateToolBar();
    // The left pane: "Verfügbare Messwerte:", the add button and the (empty) tree.
    wxPanel* CreateMesswPane(wxWindow* parent);
    wxSizer* CreateOkCancelSizer();
    void UpdateProfilChoice();
    // The title field, created by the derived dialog where its layout wants it.
    wxTextCtrl* CreateTextTitel(wxWindow* parent);
    int Border() const { return FromDIP(5); }

    // The working copy of the profile list.
    virtual wxArrayString GetProfilNamen() const = 0;
    virtual int GetAktuell() const = 0;
    virtual void SetAktuell(int index) = 0;
    virtual bool IsNurDefault() const = 0;
    virtual wxString GetAktuellName() const = 0;
    virtual void DeleteProfil(int index) = 0;
    virtual void DeleteAllProfile() = 0;
    // Adds a profile named `name`, a copy of the current one (bCopy) or a fresh one; returns
    // its index (the current index is left to the caller).
    virtual int AddProfil(const wxString& name, bool bCopy) = 0;
    // Runs the name dialog; true with the name and the copy option when it ended with OK.
    virtual bool RunAddDlg(bool bProfilErstellen, wxString& name, bool& bCopy) = 0;
    // true: the controls into the current profile; false: the current profile into them.
    virtual void TransferProfil(bool bToProfil) = 0;
    // The add button and the begin of a drag from the tree.
    virtual void OnHinzufuegen(wxCommandEvent& event) = 0;
    virtual void OnTreeBeginDrag(wxTreeEvent& event) = 0;

    const TSetupData* m_pSetup;
    const CDevList* m_pDevList;
    const TBezeichnungen* m_pBez;
    TWindowPos* m_pWindowPos;
    wxChoice* m_pChoiceProfil = nullptr;
    wxTextCtrl* m_pTextTitel = nullptr;
    wxTreeCtrl* m_pTreeMessw = nullptr;

private:
    void OnChoiceProfil(wxCommandEvent& event);
    void OnProfilLoeschen(wxCommandEvent& event);
    void OnAlleProfileLoeschen(wxCommandEvent& event);
    void OnProfilHinzufuegen(wxCommandEvent& event);
    void OnUpdateHinzufuegen(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void StorePlacement();

    TProfilDlgIds m_Ids;
    bool m_bMax = false;
};
