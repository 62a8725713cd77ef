#pragma once
// What the read-out job needs of the window side, reached through one installed object so the
// job itself stays window-less: the busy cursor, the two questions of the time stamps and the
// period of an HTTP logger's logged files.
//
// The window program installs the real dialogs and cursor (CReadOutUiGui, ReadOutUiGui.h);
// tests install a fake that answers from a script. Without either, a console form is used: its
// busy cursor does nothing and every question counts as cancelled. Silent runs never ask.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include <memory>

class wxWindow;

// The busy cursor as the job's operations see it: they stop it before every message box,
// question or dialog and start it again afterwards. Start and Stop do nothing when the cursor
// already is in that state.
class IBusyCursor
{
public:
    virtual ~IBusyCursor() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// Answer of the time-base question: whether the logger is still connected to the controller,
// else the moment it was disconnected (local date and time of day).
struct TZeitbasisAntwort
{
    bool bConnected = true;
    TDatum Datum;
    TUhrzeit Zeit;
};

// Answer of the interruption question: discard the records before the interruption, or place
// them assuming the interruption lasted this many minutes (1 to 99999).
struct TUnterbrechungAntwort
{
    bool bVerwerfen = true;
    int Minuten = 10;
};

class IReadOutUi
{
public:
    virtual ~IReadOutUi() = default;
    // A busy cursor, already started, also shown on window (may be null). Stopped when destroyed.
    virtual std::unique_ptr<IBusyCursor> CreateBusyCursor(wxWindow* window) = 0;
    // Asks modally; false when the user cancelled (the answer is then unchanged).
    virtual bool AskZeitbasis(wxWindow* parent, TZeitbasisAntwort& answer) = 0;
    // zeitp: the first record after the interruption; anzahl: the records that cannot be placed.
    virtual bool AskUnterbrechung(wxWindow* parent, const TDatumUhrzeit& zeitp, int anzahl,
                                  TUnterbrechungAntwort& answer) = 0;
    // Offers to read only the logged files of a period. pNames (sorted ascending) and pSizes
    // are the job's lists; on OK they hold the files to read (possibly none) and the result is
    // true. False when the user cancelled; the lists are then whole.
    virtual bool AskZeitraum(wxWindow* parent, wxArrayString* pNames, wxArrayInt* pSizes) = 0;
};

// The object in use; never null. Installing null restores the console form.
IReadOutUi& GetReadOutUi();
void SetReadOutUi(IReadOutUi* ui);

// Installs an object for the lifetime of the scope and restores the previous one.
class TReadOutUiScope
{
public:
    explicit TReadOutUiScope(IReadOutUi* ui);
    ~TReadOutUiScope();
    TReadOutUiScope(const TReadOutUiScope&) = delete;
    TReadOutUiScope& operator=(const TReadOutUiScope&) = delete;

private:
    IReadOutUi* m_pPrevious;
};
