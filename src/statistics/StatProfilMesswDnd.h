#pragma once
// Dragging counter values from the statistics-profile dialog's tree onto its value list: the
// tree items' data, the drag data object of the format "TStatProfilMesswDndData" and the value
// list's drop target.

#include "diagram/ProfilDndData.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/treebase.h>

class CProfilGraphsBaseList;

// Marks a value item of the tree; device items carry none.
class TStatProfilMesswTreeItemData : public wxTreeItemData
{
public:
    TStatProfilMesswTreeItemData(int dev, int mw) : m_Dev(dev), m_Mw(mw) {}

    int m_Dev;
    int m_Mw;
};

const wxDataFormat& GetStatProfilMesswDndFormat();

class TStatProfilMesswDndData : public wxDataObjectSimple
{
public:
    // This process's id and no values.
    TStatProfilMesswDndData();
    explicit TStatProfilMesswDndData(const TMesswPaare& messw);

    size_t GetDataSize() const override;
    bool GetDataHere(void* buf) const override;
    // Replaces id and values when the bytes are a whole record of exactly len bytes.
    bool SetData(size_t len, const void* buf) override;

    TStatProfilMesswDnd m_Data;
};

class TStatProfilGraphsDropTarget : public wxDropTarget
{
public:
    // pList is not owned; the list owns this target.
    explicit TStatProfilGraphsDropTarget(CProfilGraphsBaseList* pList);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // The checks and questions for fetched data, then the values added. Returns def when
    // values were added, else wxDragNone.
    wxDragResult Drop(const TStatProfilMesswDnd& data, wxDragResult def);

private:
    TStatProfilMesswDndData* m_pDndData; // owned by the base through SetDataObject
    CProfilGraphsBaseList* m_pList;
};
