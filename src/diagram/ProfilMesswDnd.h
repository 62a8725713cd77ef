#pragma once
// Dragging measured values from the display-profile dialog's tree of available values onto its
// analog and digital graph lists: the tree items' data, the drag data object of the format
// "TProfilMesswDndData" and the graph lists' drop target.

#include "diagram/ProfilDndData.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/treebase.h>

class CProfilGraphsBaseList;

// Marks a value node of the tree; device and group nodes carry none.
class TProfilMesswTreeItemData : public wxTreeItemData
{
public:
    TProfilMesswTreeItemData(bool bAnalog, int dev, int mw) : m_bAnalog(bAnalog), m_Dev(dev), m_Mw(mw) {}

    bool m_bAnalog;
    int m_Dev;
    int m_Mw;
};

// The id of the format, made once.
const wxDataFormat& GetProfilMesswDndFormat();

class TProfilMesswDndData : public wxDataObjectSimple
{
public:
    // This process's id and no values.
    TProfilMesswDndData();
    TProfilMesswDndData(const TMesswPaare& ana, const TMesswPaare& dig);

    size_t GetDataSize() const override;
    bool GetDataHere(void* buf) const override;
    // Replaces id and values when the bytes are a whole record of exactly len bytes.
    bool SetData(size_t len, const void* buf) override;

    TProfilMesswDnd m_Data;
};

class TProfilGraphsDropTarget : public wxDropTarget
{
public:
    // pList is not owned; the list owns this target.
    TProfilGraphsDropTarget(CProfilGraphsBaseList* pList, bool bAnalog);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // What OnData does with data it fetched: the checks and questions, then the values of the
    // list's kind added. Returns def when values were added, else wxDragNone.
    wxDragResult Drop(const TProfilMesswDnd& data, wxDragResult def);

private:
    TProfilMesswDndData* m_pDndData; // owned by the base through SetDataObject
    CProfilGraphsBaseList* m_pList;
    bool m_bAnalog;
};
