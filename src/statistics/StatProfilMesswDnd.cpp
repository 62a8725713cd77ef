/*
 * Moves (device, value) pairs from the tree to the value list by drag and drop. The data object
 * holds this process's id and the pairs; its size, write and read go through
 * GetStatProfilMesswDndSize, WriteStatProfilMesswDnd and ReadStatProfilMesswDnd. The drop target
 * reads a record into its own data object. It accepts the record only from this process and only
 * after AskStatAddMessw returns true, then adds the pairs to the list.
 */
#include "statistics/StatProfilMesswDnd.h"

#include "diagram/ProfilGraphsBaseList.h"
#include "diagram/ProfilGraphsRules.h"

const wxDataFormat& GetStatProfilMesswDndFormat()
{
    // The format is created on the first call, and later calls return the same object.
    static const wxDataFormat format("TStatProfilMesswDndData");
    return format;
}

TStatProfilMesswDndData::TStatProfilMesswDndData() : wxDataObjectSimple(GetStatProfilMesswDndFormat())
{
    // Every object, including the empty one a drop target reads into, starts out with this
    // process's id.
    m_Data.pid = GetDndProcessId();
}

TStatProfilMesswDndData::TStatProfilMesswDndData(const TMesswPaare& messw) : TStatProfilMesswDndData()
{
    m_Data.messw = messw;
}

size_t TStatProfilMesswDndData::GetDataSize() const
{
    return GetStatProfilMesswDndSize(m_Data.messw.size());
}

bool TStatProfilMesswDndData::GetDataHere(void* buf) const
{
    const bool ok = WriteStatProfilMesswDnd(m_Data, buf, GetDataSize());
    // The size reported by GetDataSize and the bytes the writer produces must match; the assertion
    // reports a mismatch.
    wxASSERT_MSG(ok, "pos - start == GetDataSize()");
    return ok;
}

bool TStatProfilMesswDndData::SetData(size_t len, const void* buf)
{
    return ReadStatProfilMesswDnd(buf, len, m_Data);
}

TStatProfilGraphsDropTarget::TStatProfilGraphsDropTarget(CProfilGraphsBaseList* pList)
    : m_pDndData(new TStatProfilMesswDndData), m_pList(pList)
{
    SetDataObject(m_pDndData);
}

wxDragResult TStatProfilGraphsDropTarget::OnData(wxCoord /*x*/, wxCoord /*y*/, wxDragResult def)
{
    // The record is cleared first, so a failed read leaves no pairs from an earlier drop behind.
    m_pDndData->m_Data = TStatProfilMesswDnd();
    if (!GetData())
        return wxDragError;
    return Drop(m_pDndData->m_Data, def);
}

wxDragResult TStatProfilGraphsDropTarget::Drop(const TStatProfilMesswDnd& data, wxDragResult def)
{
    // The device and value indices mean something only in the process that made them, so a record
    // with another id is refused.
    if (data.pid != GetDndProcessId())
        return wxDragNone;
    if (!AskStatAddMessw(m_pList->GetItemCount(), data.messw.size(), true, nullptr))
        return wxDragNone;
    m_pList->AddGraphs(data.messw);
    return def;
}
