/*
 * A data-view list of graphs whose rows move by the move and remove commands, the Delete key and
 * dragging within the same list. Each row move or removal also calls SwapGraphs or RemoveGraph, so
 * the derived list's graph data stays in step with the rows. Each list gets a process-unique
 * number from NextListId that goes into its drag data; a drop is accepted only when it carries
 * this process's id, this list's number and a row of the list. Drops find their target row from
 * the pointer position.
 */
#include "diagram/ProfilGraphsBaseList.h"

#include "app/DvColorRenderer.h"
#include "diagram/ProfilDndData.h"
#include "diagram/ProfilGraphsRules.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

uint32_t NextListId()
{
    // The first id is 1, so no list has the 0 a default TRearrangeDnd carries until the counter
    // wraps.
    static uint32_t s_Next = 0;
    return ++s_Next;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CProfilGraphsBaseList, wxDataViewListCtrl)
    EVT_DATAVIEW_ITEM_ACTIVATED(wxID_ANY, CProfilGraphsBaseList::OnItemActivated)
    EVT_DATAVIEW_ITEM_BEGIN_DRAG(wxID_ANY, CProfilGraphsBaseList::OnBeginDrag)
    EVT_DATAVIEW_ITEM_DROP_POSSIBLE(wxID_ANY, CProfilGraphsBaseList::OnDropPossible)
    EVT_DATAVIEW_ITEM_DROP(wxID_ANY, CProfilGraphsBaseList::OnDrop)
    EVT_CHAR(CProfilGraphsBaseList::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

CProfilGraphsBaseList::CProfilGraphsBaseList(wxWindow* parent, wxWindowID id)
    : wxDataViewListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, 0), m_ListId(NextListId())
{
}

void CProfilGraphsBaseList::InitRearrangeDnd()
{
    // The list is both source and target of the same custom rearranging format.
    EnableDragSource(wxDataFormat(GetRearrangeDndFormat()));
    EnableRearrangeDrop();
}

void CProfilGraphsBaseList::EnableRearrangeDrop()
{
    const wxDataFormat format(GetRearrangeDndFormat());
    // An invalid format leaves the list without a drop target.
    if (format.GetType() != wxDF_INVALID)
        EnableDropTarget(format);
}

void CProfilGraphsBaseList::AppendColourColumn(TCustomColors* pCustColors, unsigned modelColumn, int widthDu)
{
    // The renderer shares the caller's user colours; the width is given in dialog units.
    AppendColumn(new wxDataViewColumn(_("Farbe"), new CDvColorRenderer(pCustColors), modelColumn,
                                      DuToPixels(widthDu), wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
}

int CProfilGraphsBaseList::GetSelectedRow() const
{
    const wxDataViewItem item = GetSelection();
    // -1 without a selection; the rule functions treat that as no move or removal possible.
    return item.IsOk() ? ItemToRow(item) : -1;
}

bool CProfilGraphsBaseList::CanMoveUp() const
{
    return ::CanMoveUp(GetSelectedRow(), GetItemCount());
}

bool CProfilGraphsBaseList::CanMoveDown() const
{
    return ::CanMoveDown(GetSelectedRow(), GetItemCount());
}

bool CProfilGraphsBaseList::CanRemove() const
{
    return ::CanRemove(GetSelectedRow(), GetItemCount());
}

void CProfilGraphsBaseList::MoveUp()
{
    if (!CanMoveUp())
        return;
    const int r = GetSelectedRow();
    SwapRows(r, r - 1);
    // The moved row stays selected, so repeated moves carry the same graph on.
    SelectRow(static_cast<unsigned>(r - 1));
    EnsureVisible(RowToItem(r - 1));
}

void CProfilGraphsBaseList::MoveDown()
{
    if (!CanMoveDown())
        return;
    const int r = GetSelectedRow();
    SwapRows(r, r + 1);
    SelectRow(static_cast<unsigned>(r + 1));
    EnsureVisible(RowToItem(r + 1));
}

void CProfilGraphsBaseList::RemoveSelected()
{
    if (!CanRemove())
        return;
    const int r = GetSelectedRow();
    // The row is deleted first so GetSelAfterRemove sees the new row count; RemoveGraph then gets
    // the removed row's old index.
    DeleteItem(static_cast<unsigned>(r));
    const int sel = GetSelAfterRemove(r, GetItemCount());
    if (sel >= 0)
        SelectRow(static_cast<unsigned>(sel));
    RemoveGraph(r);
}

void CProfilGraphsBaseList::SwapRows(int i, int j)
{
    const int rows = GetItemCount();
    // Bad rows end the call without changes (with an assertion in debug builds).
    wxCHECK_RET(i >= 0 && j >= 0 && i < rows && j < rows, "SwapRows: row out of range");
    // The graphs swap first, then every column's cell values are exchanged through wxVariant
    // copies.
    SwapGraphs(i, j);
    const unsigned cols = GetColumnCount();
    for (unsigned col = 0; col < cols; ++col) {
        wxVariant a;
        wxVariant b;
        GetValue(a, static_cast<unsigned>(i), col);
        GetValue(b, static_cast<unsigned>(j), col);
        SetValue(b, static_cast<unsigned>(i), col);
        SetValue(a, static_cast<unsigned>(j), col);
    }
}

bool CProfilGraphsBaseList::DropRearrange(const wxString& format, const void* buf, size_t len, int target)
{
    TRearrangeDnd data;
    // A foreign format or a malformed record is refused before any row is touched.
    if (format != GetRearrangeDndFormat() || !ReadRearrangeDnd(buf, len, data))
        return false;
    const int rows = GetItemCount();
    const int s = GetRearrangeSourceRow(data, GetDndProcessId(), m_ListId, rows);
    // A drop onto the dragged row itself changes nothing.
    if (s < 0 || target < 0 || target >= rows || s == target)
        return false;
    // The swaps are applied in their given order through SwapRows, so the graph data move with the
    // cells; the target row is then selected.
    for (const auto& sw : GetRearrangeSwaps(s, target))
        SwapRows(sw.first, sw.second);
    SelectRow(static_cast<unsigned>(target));
    return true;
}

void CProfilGraphsBaseList::OnItemActivated(wxDataViewEvent& event)
{
    const int pos = event.GetColumn();
    // The event's column may be -1 or out of range; only a valid item in a valid column is edited.
    wxDataViewColumn* column = pos >= 0 && static_cast<unsigned>(pos) < GetColumnCount()
                                   ? GetColumn(static_cast<unsigned>(pos))
                                   : nullptr;
    if (event.GetItem().IsOk() && column != nullptr)
        EditItem(event.GetItem(), column);
}

void CProfilGraphsBaseList::OnBeginDrag(wxDataViewEvent& event)
{
    // A drag begun outside any row is vetoed.
    if (!event.GetItem().IsOk()) {
        event.Veto();
        return;
    }
    TRearrangeDnd data;
    data.pid = GetDndProcessId();
    data.list = m_ListId;
    data.row = ItemToRow(event.GetItem());
    unsigned char buf[TRearrangeDndSize];
    WriteRearrangeDnd(data, buf);
    auto* obj = new wxCustomDataObject(wxDataFormat(GetRearrangeDndFormat()));
    obj->SetData(sizeof buf, buf);
    event.SetDataObject(obj);
    // Rearranging is offered as a move, with move as the default.
    event.SetDragFlags(wxDrag_AllowMove | wxDrag_DefaultMove);
}

int CProfilGraphsBaseList::GetRowAtPointer() const
{
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    // The mouse position is turned into client coordinates for HitTest; no row under the pointer
    // gives -1.
    HitTest(ScreenToClient(wxGetMousePosition()), item, column);
    return item.IsOk() ? ItemToRow(item) : -1;
}

// The toolkit's drop events under GTK name the first row whatever row lies under the pointer,
// so the row is found where the pointer is.
void CProfilGraphsBaseList::OnDropPossible(wxDataViewEvent& event)
{
    // Vetoed when no row is under the pointer or the data are not the rearranging format.
    if (GetRowAtPointer() < 0 || event.GetDataFormat().GetId() != GetRearrangeDndFormat())
        event.Veto();
}

void CProfilGraphsBaseList::OnDrop(wxDataViewEvent& event)
{
    // The drop is vetoed when DropRearrange refuses it.
    if (!DropRearrange(event.GetDataFormat().GetId(), event.GetDataBuffer(), event.GetDataSize(),
                       GetRowAtPointer()))
        event.Veto();
}

void CProfilGraphsBaseList::OnChar(wxKeyEvent& event)
{
    // Delete removes the selected row; every other key is skipped on to the default handling.
    if (event.GetKeyCode() == WXK_DELETE)
        RemoveSelected();
    else
        event.Skip();
}
