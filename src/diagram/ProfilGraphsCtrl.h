#pragma once
// The panel around a graph list of both profile dialogs: a caption that counts the list's
// rows, the list, and the buttons "Hinauf", "Hinunter" and "Entfernen" beside it.

#include <wx/panel.h>

class CProfilGraphsBaseList;
class wxStaticText;

class CProfilGraphsCtrl : public wxPanel
{
public:
    ~CProfilGraphsCtrl() override = default;

    // The caption shows the label as it is (no mnemonics).
    void SetLabel(const wxString& label) override;
    // The caption `label`, with room for `widest`, the longest it takes (the counts at their
    // maximum), so that the panel's minimum size does not change with the row count.
    void SetCaption(const wxString& label, const wxString& widest);
    CProfilGraphsBaseList* GetBaseList() const { return m_pList; }

protected:
    CProfilGraphsCtrl() = default;
    // Builds panel, caption, list (CreateList) and buttons; the derived panel calls it from its
    // constructor.
    void Create(wxWindow* parent, wxWindowID id);
    // The panel's list, with this panel as parent and its id.
    virtual CProfilGraphsBaseList* CreateList() = 0;

private:
    void OnUpdateButtons(wxUpdateUIEvent& event);
    void OnButton(wxCommandEvent& event);

    CProfilGraphsBaseList* m_pList = nullptr;
    wxStaticText* m_pLabel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
