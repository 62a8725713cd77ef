/*
 * Builds the display-profile dialog on the shared template CProfilDlgT. The constructor creates
 * the window and its controls, loads the current profile into them through TransferProfil(false),
 * and finishes the layout. The left pane holds a tree of every device's analog and digital values,
 * and the right pane holds the analog and digital graph lists. Selected values reach the lists by
 * button or by drag and drop, both through GetSelectedMessw. TransferProfil(true) writes the
 * fields back into the current profile.
 */
#include "diagram/ProfilDlg.h"

#include "device/DevList.h"
#include "diagram/ProfilGraphsList.h"
#include "diagram/ProfilGraphsRules.h"
#include "diagram/ProfilMesswDnd.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valnum.h>

namespace {

// Positional aggregate initialisation, so the order must follow the members of TProfilDlgIds.
const TProfilDlgIds kIds = {ID_PROFIL_CHOICE,
                            ID_PROFIL_LOESCHEN,
                            ID_PROFIL_ALLE_LOESCHEN,
                            ID_PROFIL_NEU,
                            ID_PROFIL_HINZUFUEGEN,
                            ID_PROFIL_TREE,
                            "1.068",
                            "1.069",
                            "1.126"};

} // namespace

CProfilDlg::CProfilDlg(wxWindow* parent, const TSetupData* pSetup, const CDevList* pDevList,
                       const TBezeichnungen* pBez, const TMesswDiagrProfilData& profilData,
                       const TCustomColors& custColors, TWindowPos* pWindowPos)
    : CProfilDlgT(kIds, pSetup, pDevList, pBez, profilData, custColors, pWindowPos)
{
    CreateDlg(parent, wxSize(510, 345));
    CreateControls();
    // Needs the controls that CreateControls built, and runs before FinishLayout so the layout
    // sees the filled fields.
    TransferProfil(false);
    FinishLayout();
}

void CProfilDlg::CreateControls()
{
    const int b = Border();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateToolBar(), 0, wxEXPAND | wxLEFT | wxRIGHT, b);

    auto* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(panel, wxID_STATIC, _("Diagrammtitel:")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             b);
    row->Add(CreateTextTitel(panel), 1, wxALL | wxALIGN_CENTER_VERTICAL, b);
    sizer->Add(row, 0, wxEXPAND | wxALL, b);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel,
                                     wxString::Format(_("Standardskalierung Y-Achse (%d ... %d)"),
                                                      TProfil::YStdGrenzeMin, TProfil::YStdGrenzeMax));
    // The validators tie the fields to m_YStdMin and m_YStdMax and accept only whole numbers in
    // the profile's standard range.
    wxIntegerValidator<int> valMin(&m_YStdMin);
    valMin.SetRange(TProfil::YStdGrenzeMin, TProfil::YStdGrenzeMax);
    wxIntegerValidator<int> valMax(&m_YStdMax);
    valMax.SetRange(TProfil::YStdGrenzeMin, TProfil::YStdGrenzeMax);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Minimum:")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, b);
    m_pTextYMin = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, valMin);
    box->Add(m_pTextYMin, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Maximum:")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, b);
    m_pTextYMax = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, valMax);
    box->Add(m_pTextYMax, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    sizer->Add(box, 0, wxEXPAND | wxALL, b);

    auto* split =
        new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_NOBORDER);
    split->SetMinimumPaneSize(FromDIP(30));
    wxPanel* links = CreateMesswPane(split);
    auto* rechts =
        new wxSplitterWindow(split, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_NOBORDER);
    // Each of the two lists keeps at least 16 dialog units of height. A gravity of 0.5 shares any
    // change of size evenly between them.
    rechts->SetMinimumPaneSize(ConvertDialogToPixels(wxSize(0, 16)).y);
    rechts->SetSashGravity(0.5);
    m_pGraphsCtrlAna =
        new CProfilGraphsCtrlAna(rechts, wxID_ANY, m_pSetup, m_pDevList, m_pBez, &m_CustColors);
    m_pGraphsCtrlDig =
        new CProfilGraphsCtrlDig(rechts, wxID_ANY, m_pSetup, m_pDevList, m_pBez, &m_CustColors);
    rechts->SplitHorizontally(m_pGraphsCtrlAna, m_pGraphsCtrlDig);
    // The tree pane starts 200 dialog units wide.
    split->SplitVertically(links, rechts, ConvertDialogToPixels(wxSize(200, 0)).x);
    sizer->Add(split, 1, wxEXPAND | wxALL, b);
    panel->SetSizer(sizer);
    top->Add(panel, 1, wxEXPAND);

    top->Add(CreateOkCancelSizer(), 0, wxEXPAND | wxALL, b);
    // Must run after CreateMesswPane, which creates the tree it fills.
    FillMesswTree();
    SetSizer(top);
}

void CProfilDlg::FillMesswTree()
{
    wxTreeCtrl* tree = m_pTreeMessw;
    const wxTreeItemId root = tree->AddRoot("hidden_root");
    const int anzDev = m_pDevList->GetAnzDev();
    for (int d = 0; d < anzDev; ++d) {
        const CDevice& dev = m_pDevList->Dev(static_cast<unsigned>(d));
        const wxTreeItemId devItem = tree->AppendItem(root, GetTreeDevText(*m_pDevList, *m_pBez, d));
        // For each device, the analog group comes first, then the digital one; a device without
        // values of a kind gets no group.
        for (bool bAnalog : {true, false}) {
            const int anz = bAnalog ? dev.GetAnzAnalog() : dev.GetAnzDigital();
            if (anz <= 0)
                continue;
            // TRANSLATORS: the group of a device's analog or digital values in the value tree
            const wxTreeItemId group = tree->AppendItem(devItem, bAnalog ? _("Analog") : _("Digital"));
            for (int i = 0; i < anz; ++i)
                tree->AppendItem(group, GetTreeMesswText(*m_pDevList, *m_pSetup, *m_pBez, d, i, bAnalog), -1,
                                 -1, new TProfilMesswTreeItemData(bAnalog, d, i));
            tree->Expand(group);
        }
    }
    // With a single device the whole tree opens; otherwise the device items stay closed with their
    // groups opened inside.
    if (anzDev == 1)
        tree->ExpandAll();
}

void CProfilDlg::TransferProfil(bool bToProfil)
{
    TProfil& profil = m_ProfilData.GetProfil(m_ProfilData.GetAktuell());
    if (!bToProfil) {
        // ChangeValue sets the text without sending a text event.
        m_pTextTitel->ChangeValue(profil.DiagrTitel);
        m_YStdMin = profil.YStdMin;
        m_YStdMax = profil.YStdMax;
        // Copies the two variables into their fields through the validators.
        m_pTextYMin->GetValidator()->TransferToWindow();
        m_pTextYMax->GetValidator()->TransferToWindow();
        m_pGraphsCtrlAna->GetList()->SetGraphs(profil.GraphsAna);
        m_pGraphsCtrlDig->GetList()->SetGraphs(profil.GraphsDig);
        return;
    }
    profil.DiagrTitel = m_pTextTitel->GetValue();
    // A field that is no whole number in range leaves its variable as it was.
    m_pTextYMin->GetValidator()->TransferFromWindow();
    m_pTextYMax->GetValidator()->TransferFromWindow();
    int min = m_YStdMin;
    int max = m_YStdMax;
    // Works on copies, so m_YStdMin and m_YStdMax keep what the fields gave.
    CorrectYStd(min, max);
    profil.YStdMin = min;
    profil.YStdMax = max;
    profil.GraphsAna = m_pGraphsCtrlAna->GetList()->GetGraphs();
    profil.GraphsDig = m_pGraphsCtrlDig->GetList()->GetGraphs();
}

bool CProfilDlg::GetSelectedMessw(TMesswPaare& ana, TMesswPaare& dig) const
{
    wxArrayTreeItemIds sel;
    m_pTreeMessw->GetSelections(sel);
    for (size_t i = 0; i < sel.size(); ++i) {
        const wxTreeItemId id = sel[i];
        // Device and group items carry no data, so only value items are collected.
        const auto* data = dynamic_cast<const TProfilMesswTreeItemData*>(m_pTreeMessw->GetItemData(id));
        if (data != nullptr)
            (data->m_bAnalog ? ana : dig).emplace_back(data->m_Dev, data->m_Mw);
    }
    return !ana.empty() || !dig.empty();
}

void CProfilDlg::OnHinzufuegen(wxCommandEvent& /*event*/)
{
    TMesswPaare ana;
    TMesswPaare dig;
    if (!GetSelectedMessw(ana, dig))
        return;
    CProfilGraphsListAna* listAna = m_pGraphsCtrlAna->GetList();
    CProfilGraphsListDig* listDig = m_pGraphsCtrlDig->GetList();
    // Receives the lists' current sizes and the number to add; a refusal adds nothing.
    if (!AskProfilAddMessw(listAna->GetItemCount(), ana.size(), listDig->GetItemCount(), dig.size(), this))
        return;
    if (!ana.empty())
        listAna->AddGraphs(ana);
    if (!dig.empty())
        listDig->AddGraphs(dig);
}

void CProfilDlg::OnTreeBeginDrag(wxTreeEvent& event)
{
    // A drag starts only on a value item, not on a device or group.
    if (!event.GetItem().IsOk() || m_pTreeMessw->GetItemData(event.GetItem()) == nullptr)
        return;
    TMesswPaare ana;
    TMesswPaare dig;
    if (!GetSelectedMessw(ana, dig))
        return;
    TProfilMesswDndData data(ana, dig);
    wxDropSource source(data, m_pTreeMessw);
    // Values are only copied, never moved out of the tree. DoDragDrop returns when the drag ends,
    // and then both lists accept rearranging drops again.
    source.DoDragDrop(wxDrag_CopyOnly);
    m_pGraphsCtrlAna->GetList()->EnableRearrangeDrop();
    m_pGraphsCtrlDig->GetList()->EnableRearrangeDrop();
}

bool RunProfilDlg(wxWindow* parent, const TSetupData& setup, const CDevList& devList,
                  const TBezeichnungen& bez, TMesswDiagrProfilData& profilData, TCustomColors& custColors,
                  TWindowPos* pWindowPos)
{
    // Creates and runs the dialog through the shared template, with CProfilDlg as the dialog type.
    return RunProfilDlgT<CProfilDlg>(parent, setup, devList, bez, profilData, custColors, pWindowPos);
}
