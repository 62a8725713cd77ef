#include "ui/notes/NotizenListCtrl.h"

#include <wx/debug.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

struct TSpalte
{
    const char* titel; // marked for translation
    int zeichen;       // width in average character widths
};

const TSpalte kSpaltenKompakt[] = {
    {wxTRANSLATE("Zeitpunkt"), 23},
    {wxTRANSLATE("CAN-Knoten"), 8},
    {wxTRANSLATE("Notiz"), 80},
};
const TSpalte kSpaltenVoll[] = {
    {wxTRANSLATE("Zeitpunkt"), 23}, {wxTRANSLATE("Kategorie"), 20}, {wxTRANSLATE("CAN-Knoten"), 7},
    {wxTRANSLATE("Autor"), 15},     {wxTRANSLATE("Notiz"), 80},
};

wxString ErsteZeile(const wxString& text)
{
    wxString zeile = text.BeforeFirst('\n');
    if (zeile.EndsWith("\r"))
        zeile.RemoveLast();
    return zeile;
}

wxString Zeitpunkt(const TDatumUhrzeit& zp)
{
    return zp.m_Datum.StrMitWochentag() + " " + zp.m_Zeit.Str(2);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNotizenListCtrl, wxListView)
    EVT_SIZE(CNotizenListCtrl::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

CNotizenListCtrl::CNotizenListCtrl(wxWindow* parent, wxWindowID id, TNotizen* pNotizen, bool bCompact)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES | (bCompact ? wxLC_NO_HEADER : 0),
                 wxDefaultValidator, "listCtrl"),
      m_pNotizen(pNotizen), m_bCompact(bCompact)
{
    const int zeichen = GetCharWidth();
    int col = 0;
    auto add = [this, zeichen, bCompact, &col](const TSpalte& spalte) {
        const int breite = spalte.zeichen * zeichen;
        AppendColumn(wxGetTranslation(spalte.titel), wxLIST_FORMAT_LEFT, breite);
        if (!bCompact) {
            // The header draws its title inside a button with padding of its own, which the
            // renderer does not report under GTK (no margin): the list's own header measure
            // leaves room for it, so a longer translated title stays whole.
            SetColumnWidth(col, wxLIST_AUTOSIZE_USEHEADER);
            SetColumnWidth(col, std::max(breite, GetColumnWidth(col)));
        }
        m_ColWidth.push_back(GetColumnWidth(col++));
    };
    if (bCompact)
        std::for_each(std::begin(kSpaltenKompakt), std::end(kSpaltenKompakt), add);
    else
        std::for_each(std::begin(kSpaltenVoll), std::end(kSpaltenVoll), add);
    SetItemCount(0);
}

void CNotizenListCtrl::FillList()
{
    SetItemCount(0);
    m_Idx.clear();
    if (m_pNotizen) {
        const wxArrayInt idx = m_pNotizen->GetNotizenInZeitraum(m_Zeitraum);
        m_Idx.assign(idx.begin(), idx.end());
    }
    if (!m_Idx.empty())
        SetItemCount(static_cast<long>(m_Idx.size()));
    Refresh();
}

void CNotizenListCtrl::ClearList()
{
    SetItemCount(0);
    m_Idx.clear();
    Refresh();
}

int CNotizenListCtrl::NoteIndexOfItemPos(long itemPos) const
{
    const long n = static_cast<long>(m_Idx.size());
    wxCHECK_MSG(itemPos >= 0 && itemPos < n, -1, "itemPos < nNotes");
    return m_Idx[static_cast<size_t>(n - 1 - itemPos)];
}

long CNotizenListCtrl::ItemPosOfNoteIndex(int noteIndex) const
{
    const auto it = std::lower_bound(m_Idx.begin(), m_Idx.end(), noteIndex);
    if (it == m_Idx.end() || *it != noteIndex)
        return -1;
    return static_cast<long>(m_Idx.end() - it) - 1;
}

int CNotizenListCtrl::GetSelNotiz() const
{
    const long item = GetFirstSelected();
    if (item < 0 || item >= static_cast<long>(m_Idx.size()))
        return -1;
    return NoteIndexOfItemPos(item);
}

void CNotizenListCtrl::SelectNotiz(int noteIndex)
{
    const long item = ItemPosOfNoteIndex(noteIndex);
    if (item < 0)
        return;
    Select(item);
    Focus(item);
    EnsureVisible(item);
}

void CNotizenListCtrl::SelectFirst()
{
    if (m_Idx.empty())
        return;
    Select(0);
    Focus(0);
    EnsureVisible(0);
}

void CNotizenListCtrl::RefreshNotiz(int noteIndex)
{
    const long item = ItemPosOfNoteIndex(noteIndex);
    wxCHECK_RET(item != -1, "item != (-1)");
    RefreshItem(item);
}

bool CNotizenListCtrl::DeleteNotiz(int noteIndex)
{
    const long item = ItemPosOfNoteIndex(noteIndex);
    wxCHECK_MSG(item != -1, false, "item != (-1)");
    const bool bSelected = IsSelected(item);
    const auto it = std::lower_bound(m_Idx.begin(), m_Idx.end(), noteIndex);
    for (auto rest = m_Idx.erase(it); rest != m_Idx.end(); ++rest)
        --*rest;
    // A virtual list only knows its count: the items after the removed one move up by one,
    // so selection and focus must be moved by hand.
    Select(item, false);
    SetItemCount(static_cast<long>(m_Idx.size()));
    Refresh();
    if (bSelected) {
        CallAfter([this, item] {
            if (item < GetItemCount() && GetFocusedItem() == item)
                Select(item);
        });
    }
    return true;
}

wxString CNotizenListCtrl::OnGetItemText(long item, long column) const
{
    // The toolkit still asks for the focused item while the list shrinks under it.
    if (item < 0 || item >= static_cast<long>(m_Idx.size()))
        return wxString();
    const int index = NoteIndexOfItemPos(item);
    // The notes may have changed before the owner refilled this list (a page that is not
    // shown catches up when it is selected); such a cell stays empty until then.
    if (!m_pNotizen || index < 0 || static_cast<unsigned>(index) >= m_pNotizen->GetAnzNotizen())
        return wxString();
    const TNotiz& notiz = m_pNotizen->GetNotiz(static_cast<unsigned>(index));
    const wxString knoten = notiz.m_CanKnoten == 0 ? wxString() : wxString::Format("%u", notiz.m_CanKnoten);
    if (m_bCompact) {
        switch (column) {
        case 0: return Zeitpunkt(notiz.m_Zeitp);
        case 1: return knoten.empty() ? knoten : "CAN " + knoten;
        case 2: return ErsteZeile(notiz.m_Text);
        default: break;
        }
    } else {
        switch (column) {
        case 0: return Zeitpunkt(notiz.m_Zeitp);
        case 1:
            return notiz.m_Kategorie < g_NotizKategorieTxt.size() ? g_NotizKategorieTxt[notiz.m_Kategorie]
                                                                   : wxString();
        case 2: return knoten;
        case 3: return notiz.m_Autor;
        case 4: return ErsteZeile(notiz.m_Text);
        default: break;
        }
    }
    wxFAIL_MSG("Assert failure");
    return wxString();
}

void CNotizenListCtrl::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The client size is known only after the toolkit has handled the size event.
    if (m_bCompact) {
        CallAfter(&CNotizenListCtrl::FitColumns);
    } else if (m_bFitLastColumn) {
        m_bFitLastColumn = false;
        CallAfter(&CNotizenListCtrl::FitLastColumn);
    }
}

void CNotizenListCtrl::FitColumns()
{
    const int last = static_cast<int>(m_ColWidth.size()) - 1;
    int frei = GetClientSize().x;
    for (int col = 0; col < last; ++col) {
        const int w = std::max(0, std::min(m_ColWidth[static_cast<size_t>(col)], frei));
        SetColumnWidth(col, w);
        frei -= w;
    }
    SetColumnWidth(last, std::max(0, frei));
}

void CNotizenListCtrl::FitLastColumn()
{
    const int last = GetColumnCount() - 1;
    int andere = 0;
    for (int col = 0; col < last; ++col)
        andere += GetColumnWidth(col);
    const int frei = GetClientSize().x - andere;
    if (GetColumnWidth(last) < frei)
        SetColumnWidth(last, frei);
}
