/*
 * Builds the statistics-profile dialog on the shared profile-dialog template. CreateControls lays
 * out the title, the diagram type, the value tree and the value list, and TransferProfil(false)
 * then loads the current profile into them. The tree lists each device's energy values, and each
 * value item carries its device and value index. GetSelectedMessw collects the selected pairs.
 * OnHinzufuegen adds them once AskStatAddMessw returns true, and OnTreeBeginDrag drags them to the
 * list's drop target. TransferProfil(true) writes the controls back into the working copy's
 * current profile.
 */
#include "statistics/StatProfilDlg.h"

#include "device/DevList.h"
#include "device/SetupData.h"
#include "diagram/ProfilGraphsRules.h"
#include "statistics/StatProfilGraphsList.h"
#include "statistics/StatProfilMesswDnd.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

// Aggregate initialisation fills TProfilDlgIds in the order its fields are declared, so these ids
// and message sites must keep that order.
const TProfilDlgIds kIds = {ID_STATPROFIL_CHOICE,
                            ID_STATPROFIL_LOESCHEN,
                            ID_STATPROFIL_ALLE_LOESCHEN,
                            ID_STATPROFIL_NEU,
                            ID_STATPROFIL_HINZUFUEGEN,
                            ID_STATPROFIL_TREE,
                            "1.148",
                            "1.149",
                            "1.150"};

} // namespace

CStatProfilDlg::CStatProfilDlg(wxWindow* parent, const TSetupData* pSetup, const CDevList* pDevList,
                               const TBezeichnungen* pBez, const TStatDiagrProfilData& profilData,
                               const TCustomColors& custColors, TWindowPos* pWindowPos)
    : CProfilDlgT(kIds, pSetup, pDevList, pBez, profilData, custColors, pWindowPos)
{
    // The order matters: the controls are created as children of this window, TransferProfil
    // writes into them, and the layout is finished once they hold the profile's values.
    CreateDlg(parent, wxSize(440, 345));
    CreateControls();
    TransferProfil(false);
    FinishLayout();
}

void CStatProfilDlg::CreateControls()
{
    const int b = Border();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateToolBar(), 0, wxEXPAND | wxLEFT | wxRIGHT, b);

    auto* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The table has two columns, a label and its control; column 1 grows, so the title field takes
    // the spare width.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Diagrammtitel:")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
              b);
    grid->Add(CreateTextTitel(panel), 1, wxALL | wxEXPAND, b);
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Diagrammtyp:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    // The position of each entry is the index that SetDiagrType and GetDiagrType exchange: 0 is
    // grouped, 1 is stacked and 2 is stacked to 100%.
    wxArrayString types;
    types.Add(_("Gruppierte Säulen"));
    types.Add(_("Gestapelte Säulen"));
    types.Add(_("Gestapelte Säulen (100%)"));
    m_pChoiceType = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, types);
    grid->Add(m_pChoiceType, 0, wxALL, b);
    sizer->Add(grid, 0, wxEXPAND | wxALL, b);

    auto* split =
        new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_NOBORDER);
    // Neither pane can be dragged narrower than 30 device-independent pixels.
    split->SetMinimumPaneSize(FromDIP(30));
    wxPanel* links = CreateMesswPane(split);
    m_pGraphsCtrl = new CStatProfilGraphsCtrl(split, wxID_ANY, m_pSetup, m_pDevList, m_pBez, &m_CustColors);
    // The tree's initial width is 190 dialog units converted to pixels, so it follows the dialog
    // font.
    split->SplitVertically(links, m_pGraphsCtrl, ConvertDialogToPixels(wxSize(190, 0)).x);
    sizer->Add(split, 1, wxEXPAND | wxALL, b);
    panel->SetSizer(sizer);
    top->Add(panel, 1, wxEXPAND);

    top->Add(CreateOkCancelSizer(), 0, wxEXPAND | wxALL, b);
    // The tree is filled only after both panes have been created above.
    FillMesswTree();
    SetSizer(top);
}

void CStatProfilDlg::FillMesswTree()
{
    wxTreeCtrl* tree = m_pTreeMessw;
    const wxTreeItemId root = tree->AddRoot("hidden_root");
    const int anzDev = m_pDevList->GetAnzDev();
    for (int d = 0; d < anzDev; ++d) {
        const CDevice& dev = m_pDevList->Dev(static_cast<unsigned>(d));
        const wxTreeItemId devItem = tree->AppendItem(root, GetTreeDevText(*m_pDevList, *m_pBez, d));
        // Each device's log mode decides which of its analog values count as energy values.
        const int logMode = m_pSetup->GetDevLogMode(d);
        for (int i = 0; i < dev.GetAnzAnalog(); ++i) {
            // Only energy values get an item; a device without any still shows as an empty node.
            // The item data maps a selection back to its (device, value) pair.
            if (dev.IsEnergiewert(i, logMode))
                tree->AppendItem(devItem, GetTreeMesswText(*m_pDevList, *m_pSetup, *m_pBez, d, i, true), -1,
                                 -1, new TStatProfilMesswTreeItemData(d, i));
        }
    }
    // With a single device its values show at once; with several, every device stays collapsed.
    if (anzDev == 1)
        tree->ExpandAll();
}

void CStatProfilDlg::TransferProfil(bool bToProfil)
{
    // This works on the dialog's own copy of the profiles; the caller's list changes only when
    // RunProfilDlgT takes the copy over.
    TStatProfil& profil = m_ProfilData.GetProfil(m_ProfilData.GetAktuell());
    if (bToProfil) {
        profil.DiagrTitel = m_pTextTitel->GetValue();
        profil.SetDiagrType(m_pChoiceType->GetSelection());
        profil.Graphs = m_pGraphsCtrl->GetList()->GetGraphs();
    } else {
        // ChangeValue, unlike SetValue, loads the title without sending a text-change event.
        m_pTextTitel->ChangeValue(profil.DiagrTitel);
        m_pChoiceType->SetSelection(profil.GetDiagrType());
        m_pGraphsCtrl->GetList()->SetGraphs(profil.Graphs);
    }
}

bool CStatProfilDlg::GetSelectedMessw(TMesswPaare& messw) const
{
    wxArrayTreeItemIds sel;
    m_pTreeMessw->GetSelections(sel);
    // Selected device items carry no TStatProfilMesswTreeItemData and fail the dynamic_cast: a
    // device and two of its values selected give two pairs.
    for (size_t i = 0; i < sel.size(); ++i) {
        const auto* data =
            dynamic_cast<const TStatProfilMesswTreeItemData*>(m_pTreeMessw->GetItemData(sel[i]));
        if (data != nullptr)
            messw.emplace_back(data->m_Dev, data->m_Mw);
    }
    // Pairs are appended, so pairs already in messw also make the result true.
    return !messw.empty();
}

void CStatProfilDlg::OnHinzufuegen(wxCommandEvent& /*event*/)
{
    TMesswPaare messw;
    if (!GetSelectedMessw(messw))
        return;
    CStatProfilGraphsList* list = m_pGraphsCtrl->GetList();
    // Rows are added only when AskStatAddMessw returns true for the present row count and the
    // number to add. The drop target calls it with true and no parent window.
    if (AskStatAddMessw(list->GetItemCount(), messw.size(), false, this))
        list->AddGraphs(messw);
}

void CStatProfilDlg::OnTreeBeginDrag(wxTreeEvent& event)
{
    // A drag that starts on a device item or on an invalid item starts nothing.
    if (!event.GetItem().IsOk() || m_pTreeMessw->GetItemData(event.GetItem()) == nullptr)
        return;
    TMesswPaare messw;
    if (!GetSelectedMessw(messw))
        return;
    TStatProfilMesswDndData data(messw);
    // DoDragDrop returns only when the drag has ended; copy-only leaves the tree's items in place.
    wxDropSource source(data, m_pTreeMessw);
    source.DoDragDrop(wxDrag_CopyOnly);
    // This runs after every drag from the tree, whatever its result.
    m_pGraphsCtrl->GetList()->EnableRearrangeDrop();
}

bool RunStatProfilDlg(wxWindow* parent, const TSetupData& setup, const CDevList& devList,
                      const TBezeichnungen& bez, TStatDiagrProfilData& profilData, TCustomColors& custColors,
                      TWindowPos* pWindowPos)
{
    // RunProfilDlgT runs the dialog modally and takes over its profiles and colours on OK.
    return RunProfilDlgT<CStatProfilDlg>(parent, setup, devList, bez, profilData, custColors, pWindowPos);
}
