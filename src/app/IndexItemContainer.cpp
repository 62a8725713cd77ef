/*
 * Keeps each item of a wxItemContainer tagged with an integer key held in TIndexClientData, so
 * callers can address items by their index in their own array even when a sorted control reorders
 * them. New items are keyed from the item count before the call, and Delete renumbers the
 * remaining keys so they stay dense. Every lookup scans the items one by one through Data and
 * Find.
 */
#include "app/IndexItemContainer.h"

#include <wx/ctrlsub.h>
#include <wx/debug.h>

TIndexClientData* TIndexItemContainer::Data(unsigned pos) const
{
    // Without client objects on the control there is no TIndexClientData to read; the dynamic_cast
    // also gives null for a client object of another type.
    if (!m_pCtrl->HasClientObjectData())
        return nullptr;
    return dynamic_cast<TIndexClientData*>(m_pCtrl->GetClientObject(pos));
}

int TIndexItemContainer::Find(int key) const
{
    const unsigned count = m_pCtrl->GetCount();
    for (unsigned pos = 0; pos < count; ++pos) {
        const TIndexClientData* data = Data(pos);
        if (data && data->GetKey() == key)
            return static_cast<int>(pos);
    }
    return -1;
}

void TIndexItemContainer::Clear()
{
    m_pCtrl->Clear();
}

void TIndexItemContainer::Append(const wxArrayString& texts)
{
    if (texts.IsEmpty())
        return;
    // Keys continue from the current count: 3 existing items and 2 texts give the keys 3 and 4.
    const int first = static_cast<int>(m_pCtrl->GetCount());
    // The control takes ownership of the client data once it has appended the items.
    std::vector<wxClientData*> data(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        data[i] = new TIndexClientData(first + static_cast<int>(i));
    m_pCtrl->Append(texts, data.data());
}

int TIndexItemContainer::Append(const wxString& text)
{
    const int key = static_cast<int>(m_pCtrl->GetCount());
    return m_pCtrl->Append(text, new TIndexClientData(key));
}

int TIndexItemContainer::Position(int key) const
{
    const int pos = Find(key);
    wxASSERT_MSG(pos >= 0, "Position");
    return pos;
}

int TIndexItemContainer::Delete(int key)
{
    const int pos = Position(key);
    if (pos < 0)
        return -1;
    m_pCtrl->Delete(static_cast<unsigned>(pos));
    const unsigned count = m_pCtrl->GetCount();
    // Keys above the deleted one move down by one: with keys 0, 1, 2, 3 and key 1 deleted, 2 and 3
    // become 1 and 2, so the keys stay 0 .. count - 1.
    for (unsigned i = 0; i < count; ++i) {
        TIndexClientData* data = Data(i);
        if (data && data->GetKey() > key)
            data->SetKey(data->GetKey() - 1);
    }
    return pos;
}

int TIndexItemContainer::GetKey(int pos) const
{
    const bool valid = pos >= 0 && static_cast<unsigned>(pos) < m_pCtrl->GetCount();
    wxASSERT_MSG(valid, "GetKey: invalid position");
    if (!valid)
        return -1;
    const TIndexClientData* data = Data(static_cast<unsigned>(pos));
    wxASSERT_MSG(data, "GetKey: item without index data");
    return data ? data->GetKey() : -1;
}

int TIndexItemContainer::GetPositions(const std::vector<int>& keys, wxArrayInt& positions) const
{
    positions.Empty();
    for (int key : keys) {
        const int pos = Find(key);
        if (pos >= 0)
            positions.Add(pos);
    }
    return static_cast<int>(positions.size());
}

int TIndexItemContainer::GetKeys(const wxArrayInt& positions, std::vector<int>& keys) const
{
    keys.clear();
    for (int pos : positions)
        keys.push_back(GetKey(pos));
    return static_cast<int>(keys.size());
}
