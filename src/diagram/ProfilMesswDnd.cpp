/*
 * Implements the drag data for measured values and the drop target of the graph lists. The data
 * object holds the sending process's id and the analog and digital value pairs. It is sized,
 * written and read by the GetProfilMesswDndSize, WriteProfilMesswDnd and ReadProfilMesswDnd
 * helpers. On a drop the target clears its object and fetches the data. Drop then refuses data
 * from another process, asks the user and adds the values of its own kind.
 */
#include "diagram/ProfilMesswDnd.h"

#include "diagram/ProfilGraphsBaseList.h"
#include "diagram/ProfilGraphsRules.h"

const wxDataFormat& GetProfilMesswDndFormat()
{
    // The static local is built on first call and shared by every data object and target
    // afterwards.
    static const wxDataFormat format("TProfilMesswDndData");
    return format;
}

TProfilMesswDndData::TProfilMesswDndData() : wxDataObjectSimple(GetProfilMesswDndFormat())
{
    m_Data.pid = GetDndProcessId();
}

TProfilMesswDndData::TProfilMesswDndData(const TMesswPaare& ana, const TMesswPaare& dig)
    : TProfilMesswDndData()
{
    m_Data.ana = ana;
    m_Data.dig = dig;
}

size_t TProfilMesswDndData::GetDataSize() const
{
    // Depends only on the two counts, and GetDataHere must fill exactly this many bytes.
    return GetProfilMesswDndSize(m_Data.ana.size(), m_Data.dig.size());
}

bool TProfilMesswDndData::GetDataHere(void* buf) const
{
    const bool ok = WriteProfilMesswDnd(m_Data, buf, GetDataSize());
    wxASSERT_MSG(ok, "pos - start == GetDataSize()");
    return ok;
}

bool TProfilMesswDndData::SetData(size_t len, const void* buf)
{
    return ReadProfilMesswDnd(buf, len, m_Data);
}

TProfilGraphsDropTarget::TProfilGraphsDropTarget(CProfilGraphsBaseList* pList, bool bAnalog)
    : m_pDndData(new TProfilMesswDndData), m_pList(pList), m_bAnalog(bAnalog)
{
    SetDataObject(m_pDndData);
}

wxDragResult TProfilGraphsDropTarget::OnData(wxCoord /*x*/, wxCoord /*y*/, wxDragResult def)
{
    // A failed fetch leaves the object as it was: forget the last drop first.
    m_pDndData->m_Data = TProfilMesswDnd();
    if (!GetData())
        return wxDragError;
    return Drop(m_pDndData->m_Data, def);
}

wxDragResult TProfilGraphsDropTarget::Drop(const TProfilMesswDnd& data, wxDragResult def)
{
    // Ids of other processes give wxDragNone, so the values are ignored instead of reported as an
    // error.
    if (data.pid != GetDndProcessId())
        return wxDragNone;
    const TMesswPaare& mine = m_bAnalog ? data.ana : data.dig;
    // The other kind is never added; its count only goes into the question.
    const TMesswPaare& other = m_bAnalog ? data.dig : data.ana;
    if (!AskProfilDropMessw(m_pList->GetItemCount(), mine.size(), other.size(), m_bAnalog))
        return wxDragNone;
    m_pList->AddGraphs(mine);
    return def;
}
