/*
 * Builds and runs the data-logging page. The controls are created once, and InitControls fills the
 * mode, count, interval and temperature lists for the logger type. UpdateControls then selects
 * entries from the record, shows the grid matching the record's logger type and mode, and hides
 * what non-byte loggers do not use. Data goes from the record to the controls through
 * UpdateControls and UpdateDevGrid*(false), and back through UpdatePageDataOnly and
 * UpdateDevGrid*(true). Each selection handler first copies all controls into the record, then
 * adjusts it and redraws from it. The page owns its grids: only the visible one sits in
 * m_pGridSizer, and UpdatePage rebuilds them when the logger type differs from the one they were
 * built for.
 */
#include "ui/setup/SetupPageDatenlogging.h"

#include "ui/setup/SetupRules.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(CSetupPage_Datenlogging, CSetupWizardPage)
    EVT_BUTTON(ID_SETUP_READ_CFG, CSetupPage_Datenlogging::OnReadCfgFromLogger)
    EVT_CHOICE(ID_SETUP_LOG_MODE, CSetupPage_Datenlogging::OnSelectionChanged)
    EVT_CHOICE(ID_SETUP_ANZ_DEV, CSetupPage_Datenlogging::OnSelectionChanged)
    EVT_GRID_CMD_CELL_CHANGED(ID_SETUP_GRID_KWX, CSetupPage_Datenlogging::OnDevGridCellChanged)
    EVT_RADIOBUTTON(ID_SETUP_KRIT_INTERVALL, CSetupPage_Datenlogging::OnSelectionChanged)
    EVT_RADIOBUTTON(ID_SETUP_KRIT_TEMP, CSetupPage_Datenlogging::OnSelectionChanged)
    EVT_BUTTON(ID_SETUP_WRITE_CFG, CSetupPage_Datenlogging::OnWriteCfgToLogger)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The HTTP types (KWX and SD card) share the single five-column grid with TAnzDevMax rows,
// whatever the logging mode.
bool IsHttpLogger(int logger)
{
    return logger == LOGGER_KWX || logger == LOGGER_SDCARD;
}
// Only these two byte types have a DL grid, and only for them does UpdateControls show the mode
// choice, the criterion box and the write command.
bool IsByteLogger(int logger)
{
    return logger == LOGGER_VKORD || logger == LOGGER_PXHUB;
}

// A grid cell read as a decimal number.
bool CellToInt(const wxGrid* grid, int row, int col, int* pValue)
{
    long v = 0;
    // An empty or non-numeric cell gives false and leaves *pValue as it was; "12" stores 12, while
    // "" stores nothing.
    if (!grid->GetCellValue(row, col).ToLong(&v))
        return false;
    *pValue = static_cast<int>(v);
    return true;
}

} // namespace

// m_GridLoggerTyp remembers the type the grids were built for, so UpdatePage can tell when the
// connection page changed it.
CSetupPage_Datenlogging::CSetupPage_Datenlogging(wxWizard* parent, TSetupData& setupData, CDevList& devList)
    : CSetupWizardPage(parent), m_SetupData(setupData), m_DevList(devList), m_GridLoggerTyp(setupData.Logger)
{
    // Controls must exist before the size hints are taken, and the lists must be filled before
    // UpdateControls selects entries from the record.
    CreateControls();
    GetSizer()->SetSizeHints(this);
    InitControls();
    UpdateControls();
}

CSetupPage_Datenlogging::~CSetupPage_Datenlogging()
{
    // The visible grid is taken out of the sizer before the deletes below, so the sizer keeps no
    // item for a window deleted here; deleting a null grid does nothing.
    if (m_pGridVisible)
        m_pGridSizer->Detach(m_pGridVisible);
    for (wxGrid* grid : {m_pGridDL, m_pGridCAN, m_pGridKWX})
        delete grid;
}

void CSetupPage_Datenlogging::CreateControls()
{
    const int b = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* titel = new wxStaticText(this, wxID_STATIC, _("Datenaufzeichnung:"));
    titel->SetFont(titel->GetFont().Bold());
    top->Add(titel, 0, wxALL, b);
    m_pReadBtn = new wxButton(this, ID_SETUP_READ_CFG, _("<- Konfiguration vom Logger auslesen"));
    top->Add(m_pReadBtn, 0, wxALL | wxALIGN_RIGHT, b);

    auto* wahl = new wxFlexGridSizer(2, 0, 0);
    top->Add(wahl, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, b);
    m_pQuelleLbl = new wxStaticText(this, wxID_STATIC, _("Quelle:"));
    // wxCB_SORT orders entries alphabetically, so an entry's position need not match its mode;
    // UpdateControls and UpdatePageDataOnly go by the client data instead.
    m_pLogModeChoice =
        new wxChoice(this, ID_SETUP_LOG_MODE, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    m_pLogModeChoice->SetMinSize(wxSize(FromDIP(40), -1));
    m_pAnzDevChoice = new wxChoice(this, ID_SETUP_ANZ_DEV);
    m_pAnzDevChoice->SetMinSize(wxSize(FromDIP(40), -1));
    wahl->Add(m_pQuelleLbl, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    wahl->Add(m_pLogModeChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    wahl->Add(new wxStaticText(this, wxID_STATIC, _("Anzahl:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    wahl->Add(m_pAnzDevChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);

    m_pGridSizer = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pGridSizer, 1, wxEXPAND, 0);
    // This can be null when the record's logging mode has no grid for its logger type; the sizer
    // then stays empty until ShowGrid or UpdatePage adds one.
    m_pGridVisible = ReCreateDevGrids();
    if (m_pGridVisible) {
        m_pGridSizer->Add(m_pGridVisible, 1, wxEXPAND | wxALL, b);
        m_pGridVisible->Show();
    }

    m_pKritSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Abspeicherkriterium"));
    top->Add(m_pKritSizer, 0, wxEXPAND | wxALL, b);
    wxStaticBox* box = m_pKritSizer->GetStaticBox();
    auto* krit = new wxFlexGridSizer(2, 0, 0);
    m_pKritSizer->Add(krit, 1, wxEXPAND, 0);
    // wxRB_GROUP starts the group, so the two criterion radios exclude each other; both are
    // children of the static box, as the box sizer expects.
    m_pIntervallRadio = new wxRadioButton(box, ID_SETUP_KRIT_INTERVALL, _("Zeitintervall:"),
                                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pIntervallChoice = new wxChoice(box, ID_SETUP_INTERVALL);
    m_pTempRadio = new wxRadioButton(box, ID_SETUP_KRIT_TEMP, _("Temperaturdifferenz:"));
    m_pTempChoice = new wxChoice(box, ID_SETUP_TEMP);
    krit->Add(m_pIntervallRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    krit->Add(m_pIntervallChoice, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, b);
    krit->Add(m_pTempRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    krit->Add(m_pTempChoice, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, b);

    m_pWriteBtn = new wxButton(this, ID_SETUP_WRITE_CFG, _("-> Konfiguration am Logger überschreiben"));
    top->Add(m_pWriteBtn, 0, wxALL | wxALIGN_RIGHT, b);
}

wxGrid* CSetupPage_Datenlogging::CreateDevGrid(int id, int rows,
                                               const std::vector<std::pair<wxString, wxArrayString>>& columns)
{
    // The starting size is 228 DIP plus the width of a vertical scroll bar.
    const wxSize size(FromDIP(228) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), FromDIP(80));
    auto* grid = new wxGrid(this, id, wxDefaultPosition, size, wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER);
    // New grids start hidden, because ShowGrid and UpdatePage decide which single grid is shown.
    grid->Hide();
    grid->CreateGrid(rows, static_cast<int>(columns.size()));
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    const int h = GetCharHeight() + FromDIP(8);
    // One height, the character height plus 8 DIP, serves both for rows (existing ones resized
    // too) and for the column label row.
    grid->SetDefaultRowSize(h, true);
    grid->SetColLabelSize(h);
    grid->DisableDragRowSize();
    grid->SetRowLabelSize(FromDIP(16));
    const int widths[] = {85, 60, 63, 63, 63};
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        // Column widths go by index and stop at the fifth: column 0 gets 85 DIP, column 1 60, and
        // any column from index 4 on gets 63.
        grid->SetColSize(col, FromDIP(widths[std::min<size_t>(c, 4)]));
        grid->SetColLabelValue(col, columns[c].first);
        for (int r = 0; r < rows; ++r)
            grid->SetCellEditor(r, col, new wxGridCellChoiceEditor(columns[c].second, false));
    }
    return grid;
}

wxGrid* CSetupPage_Datenlogging::ReCreateDevGrids()
{
    const int typ = m_SetupData.Logger;
    // Each grid is deleted and nulled before it is rebuilt, so a grid not needed for the new type
    // ends as null. VKORD gets only DL, PXHUB gets DL and CAN, and the HTTP types get only KWX.
    delete m_pGridDL;
    m_pGridDL = nullptr;
    // Two rows, matching the two counts InitAnzDevBox offers in DL mode.
    if (IsByteLogger(typ))
        m_pGridDL = CreateDevGrid(ID_SETUP_GRID_DL, 2, {{_("Gerät"), GetDevNamesDL()}});
    delete m_pGridCAN;
    m_pGridCAN = nullptr;
    if (typ == LOGGER_PXHUB)
        m_pGridCAN = CreateDevGrid(ID_SETUP_GRID_CAN, TAnzDevMax,
                                   {{_("Gerät"), GetDevNamesCAN()},
                                    {_("Knoten"), GetZahlenListe(1, 62)},
                                    {_("Datensatz"), GetZahlenListe(1, 2)}});
    delete m_pGridKWX;
    m_pGridKWX = nullptr;
    if (IsHttpLogger(typ)) {
        m_pGridKWX = CreateDevGrid(ID_SETUP_GRID_KWX, TAnzDevMax,
                                   {{_("Gerät"), GetDevNamesAlle()},
                                    {_("Quelle"), GetQuellenListe()},
                                    {_("Datensatz"), GetZahlenListe(1, 2)},
                                    {_("Anz. Analog"), GetZahlenListe(0, TAnzMwMax)},
                                    {_("Anz. Digital"), GetZahlenListe(0, TAnzMwMax)}});
        // For the other types the grid depends on the mode. PXHUB in CAN mode gets m_pGridCAN,
        // while VKORD has no CAN grid and so gets null.
        return m_pGridKWX;
    }
    return GridOfRecord();
}

wxGrid* CSetupPage_Datenlogging::GridOfRecord()
{
    if (IsHttpLogger(m_SetupData.Logger))
        return m_pGridKWX;
    if (m_SetupData.LogMode == LOGQ_DL)
        return m_pGridDL;
    if (m_SetupData.LogMode == LOGQ_CAN)
        return m_pGridCAN;
    wxFAIL_MSG(wxString::Format("unknown logging mode %d", m_SetupData.LogMode));
    return nullptr;
}

void CSetupPage_Datenlogging::ShowGrid(wxGrid* grid)
{
    // A null grid, or the one already shown, leaves the page unchanged.
    if (!grid || grid == m_pGridVisible)
        return;
    if (m_pGridVisible) {
        // Replace puts the new grid into the old one's sizer slot with the same flags; the old
        // grid only leaves the sizer and remains a hidden child of the page.
        m_pGridSizer->Replace(m_pGridVisible, grid);
        m_pGridVisible->Hide();
    } else {
        m_pGridSizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(5));
    }
    grid->Show();
    m_pGridSizer->Layout();
    m_pGridVisible = grid;
}

void CSetupPage_Datenlogging::InitControls()
{
    m_pLogModeChoice->Clear();
    const int typ = m_SetupData.Logger;
    if (typ == LOGGER_VKORD || typ == LOGGER_PXHUB || IsHttpLogger(typ)) {
        m_pLogModeChoice->Append("DL", new TLogModeClientData(LOGQ_DL));
        // DL is always offered; CAN is offered for PXHUB and the HTTP types, but not for VKORD.
        if (typ != LOGGER_VKORD)
            m_pLogModeChoice->Append("CAN", new TLogModeClientData(LOGQ_CAN));
    } else {
        wxFAIL_MSG(wxString::Format("InitControls: unknown logger type %d", typ));
    }
    // The count list depends on the mode already in the record, so it is refilled after the mode
    // list.
    InitAnzDevBox();

    m_pIntervallChoice->Clear();
    for (int i = 0; i < TAnzIntervalle; ++i) {
        const int sek = IdxToIntervall(i);
        // Intervals under a minute are listed in seconds and longer ones in whole minutes: 30
        // gives "30 Sekunden", 120 gives "2 Minuten".
        if (sek < 60)
            m_pIntervallChoice->Append(wxString::Format(wxPLURAL("%d Sekunde", "%d Sekunden", sek), sek));
        else
            m_pIntervallChoice->Append(
                wxString::Format(wxPLURAL("%d Minute", "%d Minuten", sek / 60), sek / 60));
    }
    m_pTempChoice->Clear();
    for (int i = 0; i < TAnzTempStufen; ++i)
        m_pTempChoice->Append(wxString::Format("%02.01f K", IdxToTemp(i) / 10.0));
}

void CSetupPage_Datenlogging::InitAnzDevBox()
{
    m_pAnzDevChoice->Clear();
    // A mode that is none of the known ones leaves the list empty; otherwise entries run "1" to n,
    // so an entry's index is its count minus one.
    int n = 0;
    if (IsHttpLogger(m_SetupData.Logger))
        n = TAnzDevMax;
    else if (m_SetupData.LogMode == LOGQ_DL)
        n = 2;
    else if (m_SetupData.LogMode == LOGQ_CAN)
        n = TAnzDevMax;
    else
        wxFAIL_MSG(wxString::Format("InitAnzDevBox: unknown logging mode %d", m_SetupData.LogMode));
    for (int i = 1; i <= n; ++i)
        m_pAnzDevChoice->Append(wxString::Format("%d", i));
}

void CSetupPage_Datenlogging::UpdateControls()
{
    // The mode entry is found by its client data, because the sorted list does not keep insertion
    // order.
    for (unsigned i = 0; i < m_pLogModeChoice->GetCount(); ++i) {
        auto* data = static_cast<TLogModeClientData*>(m_pLogModeChoice->GetClientObject(i));
        if (data && data->m_Mode == m_SetupData.LogMode) {
            m_pLogModeChoice->SetSelection(static_cast<int>(i));
            break;
        }
    }
    // A count of 3 selects index 2, the entry "3".
    m_pAnzDevChoice->SetSelection(m_SetupData.AnzDev - 1);

    wxGrid* grid = GridOfRecord();
    ShowGrid(grid);
    if (grid == m_pGridKWX)
        UpdateDevGridKWX(false);
    else if (grid && grid == m_pGridDL)
        UpdateDevGridDL(false);
    else if (grid && grid == m_pGridCAN)
        UpdateDevGridCAN(false);

    // Both choices are cleared first, so the choice of the unchecked criterion shows no value.
    m_pIntervallChoice->SetSelection(wxNOT_FOUND);
    m_pTempChoice->SetSelection(wxNOT_FOUND);
    if (m_SetupData.AbspKrit == ABSP_INTERVALL) {
        m_pIntervallRadio->SetValue(true);
        m_pIntervallChoice->SetSelection(IntervallToIdx(m_SetupData.AbspWert));
    } else if (m_SetupData.AbspKrit == ABSP_TEMPDIFF) {
        m_pTempRadio->SetValue(true);
        m_pTempChoice->SetSelection(TempToIdx(m_SetupData.AbspWert));
    } else {
        wxFAIL_MSG(wxString::Format("UpdateControls: unknown criterion %d", m_SetupData.AbspKrit));
    }

    // The HTTP logger takes no mode, criterion or device table from the program.
    const bool b = IsByteLogger(m_SetupData.Logger);
    m_pQuelleLbl->Show(b);
    m_pLogModeChoice->Show(b);
    m_pWriteBtn->Show(b);
    m_pWriteBtn->Enable(m_bWriteAllowed);
    // The last argument hides or shows the criterion box together with everything inside it.
    GetSizer()->Show(m_pKritSizer, b, true);
    if (b) {
        // Only DL mode offers the temperature-difference criterion, and only the checked
        // criterion's choice can be edited.
        m_pTempRadio->Enable(m_SetupData.LogMode == LOGQ_DL);
        m_pTempChoice->Enable(m_SetupData.AbspKrit == ABSP_TEMPDIFF);
        m_pIntervallChoice->Enable(m_SetupData.AbspKrit == ABSP_INTERVALL);
    }
    // 40 DIP is a minimum: a choice is at least as wide as its longest entry needs.
    for (wxChoice* choice : {m_pLogModeChoice, m_pAnzDevChoice}) {
        // The best size is recomputed because the entries may have changed since it was last
        // taken.
        choice->InvalidateBestSize();
        choice->SetMinSize(wxSize(std::max(FromDIP(40), choice->GetBestSize().x), -1));
    }
    GetSizer()->Layout();
}

void CSetupPage_Datenlogging::AllowLoggerWrite(bool bAllow)
{
    // The flag is kept because UpdateControls re-applies it on every redraw and the write handler
    // checks it.
    m_bWriteAllowed = bAllow;
    m_pWriteBtn->Enable(bAllow);
}

void CSetupPage_Datenlogging::ShowRows(wxGrid* grid)
{
    const int minHeight = grid->GetRowMinimalAcceptableHeight();
    // The minimal acceptable row height is lowered to 0 for the loop and restored after it, so
    // that hiding a row is not held to that minimum.
    grid->SetRowMinimalAcceptableHeight(0);
    // With AnzDev 2 on a grid of TAnzDevMax rows, rows 0 and 1 are shown and the rest hidden; rows
    // already in the wanted state are left alone.
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        // The grid keeps a hidden row's height for showing it again: the default, since rows
        // cannot be resized by the user.
        if (r < m_SetupData.AnzDev) {
            if (!grid->IsRowShown(r))
                grid->ShowRow(r);
        } else if (grid->IsRowShown(r)) {
            grid->HideRow(r);
        }
    }
    grid->SetRowMinimalAcceptableHeight(minHeight);
    grid->ForceRefresh();
}

void CSetupPage_Datenlogging::UpdateDevGridDL(bool bToData)
{
    wxGrid* grid = m_pGridDL;
    if (bToData) {
        // Only the first AnzDev rows are read, and never more than the grid has: the DL grid stops
        // at its two rows.
        for (int i = 0; i < std::min(m_SetupData.AnzDev, grid->GetNumberRows()); ++i)
            m_SetupData.DevID[i] = GetDevId(grid->GetCellValue(i, 0));
        return;
    }
    ShowRows(grid);
    // Hidden rows are filled too, so raising the count later shows the record's values in them.
    for (int i = 0; i < grid->GetNumberRows(); ++i)
        grid->SetCellValue(i, 0, GetDevName(m_SetupData.DevID[i]));
}

void CSetupPage_Datenlogging::UpdateDevGridCAN(bool bToData)
{
    wxGrid* grid = m_pGridCAN;
    if (bToData) {
        for (int i = 0; i < std::min(m_SetupData.AnzDev, grid->GetNumberRows()); ++i) {
            m_SetupData.DevID[i] = GetDevId(grid->GetCellValue(i, 0));
            // A cell without a number keeps the record's node or data set as it was.
            CellToInt(grid, i, 1, &m_SetupData.Knoten[i]);
            CellToInt(grid, i, 2, &m_SetupData.Datensatz[i]);
        }
        return;
    }
    ShowRows(grid);
    for (int i = 0; i < grid->GetNumberRows(); ++i) {
        grid->SetCellValue(i, 0, GetDevName(m_SetupData.DevID[i]));
        grid->SetCellValue(i, 1, wxString::Format("%d", m_SetupData.Knoten[i]));
        grid->SetCellValue(i, 2, wxString::Format("%d", m_SetupData.Datensatz[i]));
    }
}

void CSetupPage_Datenlogging::UpdateDevGridKWX(bool bToData)
{
    wxGrid* grid = m_pGridKWX;
    if (bToData) {
        for (int i = 0; i < std::min(m_SetupData.AnzDev, grid->GetNumberRows()); ++i) {
            m_SetupData.DevID[i] = GetDevId(grid->GetCellValue(i, 0));
            ParseQuelle(grid->GetCellValue(i, 1), &m_SetupData.LogQuelle[i], &m_SetupData.Knoten[i]);
            // Empty cells (a device without data sets or with fixed counts) leave the field.
            CellToInt(grid, i, 2, &m_SetupData.Datensatz[i]);
            CellToInt(grid, i, 3, &m_SetupData.AnzMwAna[i]);
            CellToInt(grid, i, 4, &m_SetupData.AnzMwDig[i]);
        }
        return;
    }
    ShowRows(grid);
    bool bAnyCan = false;
    bool bAnyCounts = false;
    // Rows are filled only up to the smallest of the count, the grid's rows and the devices in the
    // list. With AnzDev 4 and three listed devices, row 3 keeps its old text.
    const int anz = std::min({m_SetupData.AnzDev, grid->GetNumberRows(), m_DevList.GetAnzDev()});
    for (int i = 0; i < anz; ++i) {
        const CDevice& dev = m_DevList.Dev(static_cast<unsigned>(i));
        const bool bCan = dev.IsCanDev();
        const bool bCounts = !dev.HasAnzMesswFix();
        bAnyCan = bAnyCan || bCan;
        bAnyCounts = bAnyCounts || bCounts;
        // The type shown comes from the device list, rebuilt from the record, not directly from
        // DevID.
        grid->SetCellValue(i, 0, GetDevName(dev.GetDevTyp()));
        grid->SetCellValue(i, 1, FormatQuelle(m_SetupData.LogQuelle[i], m_SetupData.Knoten[i]));
        // Non-CAN rows get an empty, read-only data-set cell; reading it back fails in CellToInt
        // and leaves the field untouched.
        grid->SetCellValue(i, 2, bCan ? wxString::Format("%d", m_SetupData.Datensatz[i]) : wxString());
        grid->SetReadOnly(i, 2, !bCan);
        grid->SetCellValue(i, 3, bCounts ? wxString::Format("%d", m_SetupData.AnzMwAna[i]) : wxString());
        grid->SetCellValue(i, 4, bCounts ? wxString::Format("%d", m_SetupData.AnzMwDig[i]) : wxString());
        grid->SetReadOnly(i, 3, !bCounts);
        grid->SetReadOnly(i, 4, !bCounts);
    }
    // A column keeps its width while hidden; hiding it twice would lose that width.
    auto showCol = [grid](int col, bool bShow) {
        if (bShow && !grid->IsColShown(col))
            grid->ShowCol(col);
        else if (!bShow && grid->IsColShown(col))
            grid->HideCol(col);
    };
    // A column is shown if any filled row uses it: the data set for CAN devices, the counts for
    // devices without fixed counts.
    showCol(2, bAnyCan);
    showCol(3, bAnyCounts);
    showCol(4, bAnyCounts);
}

void CSetupPage_Datenlogging::UpdatePageDataOnly()
{
    // The grid is read with the count and mode it was filled with, before the new ones are taken.
    if (IsHttpLogger(m_SetupData.Logger)) {
        // The grid matching the record's current type and mode is read, if it exists, before the
        // mode and count below are replaced.
        if (m_pGridKWX)
            UpdateDevGridKWX(true);
    } else if (m_SetupData.LogMode == LOGQ_DL) {
        if (m_pGridDL)
            UpdateDevGridDL(true);
    } else if (m_SetupData.LogMode == LOGQ_CAN) {
        if (m_pGridCAN)
            UpdateDevGridCAN(true);
    } else {
        wxFAIL_MSG(wxString::Format("UpdatePageData: unknown logging mode %d", m_SetupData.LogMode));
    }

    const int mode = m_pLogModeChoice->GetSelection();
    // Without a selection the record keeps its mode.
    if (mode != wxNOT_FOUND)
        m_SetupData.LogMode =
            static_cast<TLogModeClientData*>(m_pLogModeChoice->GetClientObject(mode))->m_Mode;
    // With no count selected, GetSelection gives wxNOT_FOUND (-1), so the count stored is 0.
    m_SetupData.AnzDev = m_pAnzDevChoice->GetSelection() + 1;

    if (m_pIntervallRadio->GetValue()) {
        m_SetupData.AbspKrit = ABSP_INTERVALL;
        m_SetupData.AbspWert = IdxToIntervall(m_pIntervallChoice->GetSelection());
    } else if (m_pTempRadio->GetValue()) {
        m_SetupData.AbspKrit = ABSP_TEMPDIFF;
        m_SetupData.AbspWert = IdxToTemp(m_pTempChoice->GetSelection());
    } else {
        wxFAIL_MSG("UpdatePageData: no criterion checked");
    }
    // The whole record is checked only after every field from this page has been stored.
    m_SetupData.Verify();
}

bool CSetupPage_Datenlogging::UpdatePageData()
{
    UpdatePageDataOnly();
    // The device list is rebuilt so the names page and the KWX grid see the devices just chosen;
    // CreateFromSetup's result is returned.
    return m_DevList.CreateFromSetup(m_SetupData);
}

void CSetupPage_Datenlogging::UpdatePage()
{
    // With the same logger type the grids, their contents and the controls stay as they are.
    if (m_SetupData.Logger == m_GridLoggerTyp)
        return;
    m_GridLoggerTyp = m_SetupData.Logger;
    // The visible grid's member is cleared so ReCreateDevGrids does not delete it while the sizer
    // still holds it; it is deleted further down, after it has left the sizer.
    wxGrid* alt = m_pGridVisible;
    if (alt == m_pGridDL)
        m_pGridDL = nullptr;
    else if (alt == m_pGridCAN)
        m_pGridCAN = nullptr;
    else if (alt == m_pGridKWX)
        m_pGridKWX = nullptr;
    else
        wxFAIL_MSG("visible grid is none of the grids");

    wxGrid* neu = ReCreateDevGrids();
    // The new grid takes the old one's slot if both exist; a lone new grid is added, and a lone
    // old one is only detached.
    if (alt && neu) {
        m_pGridSizer->Replace(alt, neu);
    } else if (neu) {
        m_pGridSizer->Add(neu, 1, wxEXPAND | wxALL, FromDIP(5));
    } else if (alt) {
        m_pGridSizer->Detach(alt);
    }
    if (alt)
        alt->Hide();
    if (neu)
        neu->Show();
    m_pGridSizer->Layout();
    delete alt;
    m_pGridVisible = neu;

    // The lists are refilled for the new type before selections are made from the record.
    InitControls();
    UpdateControls();
}

void CSetupPage_Datenlogging::OnSelectionChanged(wxCommandEvent& event)
{
    // All controls, including the one just changed, are first copied into the record, so the steps
    // below work on the new values.
    UpdatePageDataOnly();
    switch (event.GetId()) {
    // A new mode changes how many devices can be chosen: two for DL, TAnzDevMax for CAN.
    case ID_SETUP_LOG_MODE: InitAnzDevBox(); break;
    // The device list follows the new count, so the KWX grid has a device for each row it fills.
    case ID_SETUP_ANZ_DEV: m_DevList.CreateFromSetup(m_SetupData); break;
    case ID_SETUP_KRIT_INTERVALL:
    // A criterion switch resets the value to 60 for the interval or 30 for the temperature
    // difference; UpdateControls then selects the matching entry.
    case ID_SETUP_KRIT_TEMP: m_SetupData.AbspWert = m_SetupData.AbspKrit == ABSP_INTERVALL ? 60 : 30; break;
    default: break;
    }
    UpdateControls();
}

void CSetupPage_Datenlogging::OnDevGridCellChanged(wxGridEvent& event)
{
    // Only the device type decides which cells of its row can be edited.
    if (event.GetCol() != 0)
        return;
    UpdatePageDataOnly();
    // The device list is rebuilt so the row's new device type decides which of its cells can be
    // edited and which columns are shown.
    m_DevList.CreateFromSetup(m_SetupData);
    UpdateControls();
}
