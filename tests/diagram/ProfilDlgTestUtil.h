#pragma once
// Driving the profile dialogs of both diagrams under Xvfb: the name dialog answered by a
// script, tools, the profile choice and the value tree worked as the user would.

#include "diagram/ProfilAddDlg.h"
#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <deque>
#include <functional>
#include <vector>

// Answers the name dialogs in the order they come: a name (with the copy option ticked or
// not) confirmed with OK, or an empty name for Cancel. Records the titles shown. Other modal
// dialogs are shown as they are.
class TAddDlgScript
{
public:
    struct TAntwort
    {
        wxString name; // empty: cancel
        bool bCopy = false;
    };

    explicit TAddDlgScript(int idName)
        : m_Script([this, idName](wxDialog* dlg) {
              auto* add = dynamic_cast<CProfilAddDlg*>(dlg);
              if (add == nullptr) // the profile dialog that the test runs itself
                  return static_cast<int>(wxID_NONE);
              m_Titles.push_back(dlg->GetTitle());
              m_bHadCheck.push_back(FindCheck(dlg) != nullptr);
              if (m_Antworten.empty()) {
                  ADD_FAILURE() << "no answer left for " << dlg->GetTitle();
                  return static_cast<int>(wxID_CANCEL);
              }
              const TAntwort a = m_Antworten.front();
              m_Antworten.pop_front();
              if (a.name.empty())
                  return static_cast<int>(wxID_CANCEL);
              wxTheApp->CallAfter([dlg, a, idName] {
                  auto* text = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(idName));
                  ASSERT_NE(text, nullptr);
                  text->SetValue(a.name); // sends the text event that enables OK
                  if (wxCheckBox* check = FindCheck(dlg))
                      check->SetValue(a.bCopy);
                  Click(*dlg, wxID_OK);
                  if (dlg->IsModal())
                      dlg->EndModal(wxID_CANCEL); // a refused name: end the test's part here
              });
              return static_cast<int>(wxID_NONE);
          })
    {
    }

    TAddDlgScript& Name(const wxString& name, bool bCopy = false)
    {
        m_Antworten.push_back({name, bCopy});
        return *this;
    }
    TAddDlgScript& Cancel()
    {
        m_Antworten.push_back({wxString(), false});
        return *this;
    }

    const std::vector<wxString>& Titles() const { return m_Titles; }
    const std::vector<bool>& HadCheck() const { return m_bHadCheck; }
    size_t Left() const { return m_Antworten.size(); }

    static wxCheckBox* FindCheck(wxWindow* dlg)
    {
        for (wxWindow* child : dlg->GetChildren()) {
            if (auto* check = dynamic_cast<wxCheckBox*>(child))
                return check;
        }
        return nullptr;
    }

private:
    std::deque<TAntwort> m_Antworten;
    std::vector<wxString> m_Titles;
    std::vector<bool> m_bHadCheck;
    TModalScript m_Script;
};

// A tool of the dialog's tool bar clicked.
inline void Tool(wxWindow& dlg, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(&dlg);
    dlg.GetEventHandler()->ProcessEvent(event);
}

// Every tree item, depth first, with its text.
inline void ForEachTreeItem(wxTreeCtrl* tree, const std::function<void(const wxTreeItemId&)>& fn)
{
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId id = tree->GetFirstChild(parent, cookie); id.IsOk();
             id = tree->GetNextChild(parent, cookie)) {
            fn(id);
            walk(id);
        }
    };
    walk(tree->GetRootItem());
}

// Selects exactly the tree items for which `want` is true.
inline int SelectTreeItems(wxTreeCtrl* tree, const std::function<bool(const wxTreeItemId&)>& want)
{
    tree->UnselectAll();
    int n = 0;
    ForEachTreeItem(tree, [&](const wxTreeItemId& id) {
        if (want(id)) {
            tree->SelectItem(id, true);
            ++n;
        }
    });
    return n;
}
