#pragma once
// The list part that the graph lists of both profile dialogs share: a data-view list with one
// row per graph whose rows move up and down, are removed by button or the Delete key, and are
// rearranged by dragging a row within the list. The derived list keeps its graph entries in
// step with the rows through SwapGraphs and RemoveGraph.

#include <wx/dataview.h>

#include <cstdint>
#include <utility>
#include <vector>

struct TCustomColors;

class CProfilGraphsBaseList : public wxDataViewListCtrl
{
public:
    CProfilGraphsBaseList(wxWindow* parent, wxWindowID id);
    ~CProfilGraphsBaseList() override = default;

    // Id of this list's own drag format for rearranging rows; only this list accepts it.
    virtual wxString GetRearrangeDndFormat() const = 0;
    // Exchange and erase entries of the derived list's graphs; RemoveGraph updates the caption.
    virtual void SwapGraphs(int i, int j) = 0;
    virtual void RemoveGraph(int i) = 0;
    // Values dragged in or added by button: device and value index pairs of the list's kind.
    virtual void AddGraphs(const std::vector<std::pair<int, int>>& paare) = 0;

    // Row of the selected item, -1 for none.
    int GetSelectedRow() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanRemove() const;
    void MoveUp();
    void MoveDown();
    void RemoveSelected();
    // Exchanges the entries and the rows' cells and reports both rows changed.
    void SwapRows(int i, int j);
    // Accepts rearranging drops again (a drag from a value tree may have taken the drop over).
    void EnableRearrangeDrop();

    // Identity of the list within this process as the rearrange data carry it.
    uint32_t GetListId() const { return m_ListId; }
    // The drop of rearrange data `buf` (of `len` bytes, in format `format`) onto row `target`:
    // moves the dragged row there and selects it. False, nothing moved, when the data are not
    // this list's, name no row, or the row is the target itself.
    bool DropRearrange(const wxString& format, const void* buf, size_t len, int target);

protected:
    // Makes the list a drag source and drop target of its rearrange format (the format is a
    // virtual, so the derived list calls this from its constructor).
    void InitRearrangeDnd();
    // The colour column: cells of wxColour drawn and chosen through CDvColorRenderer.
    void AppendColourColumn(TCustomColors* pCustColors, unsigned modelColumn, int widthDu);
    int DuToPixels(int du) const { return ConvertDialogToPixels(wxSize(du, 0)).x; }

private:
    // Row under the mouse pointer, -1 for none (the header, below the last row, outside). The
    // drop events of the toolkit name no row here, so the drop asks the pointer.
    int GetRowAtPointer() const;
    void OnItemActivated(wxDataViewEvent& event);
    void OnBeginDrag(wxDataViewEvent& event);
    void OnDropPossible(wxDataViewEvent& event);
    void OnDrop(wxDataViewEvent& event);
    void OnChar(wxKeyEvent& event);

    uint32_t m_ListId;

    wxDECLARE_EVENT_TABLE();
};
