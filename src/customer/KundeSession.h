#pragma once
// The customer the main window works on, without the window: its configuration (Setup.xml), its
// notes (Notes.log) and its lock, and the decisions of opening, creating and storing it.
//
// Every message goes through the message seam. What only a window can do - the busy cursor and
// the dialog that chooses another customer - the session asks of IKundeSessionUi.
//
// Opening loads into fresh objects and installs them only when everything succeeded: a result
// other than Opened leaves the open customer (configuration, notes and lock) as it was.
//
// GUI thread only.

#include "customer/ConfigKunde.h"
#include "logfile/Notizen.h"

#include <wx/string.h>

#include <memory>

class CLckKunde;
class wxWindow;

// What the session needs of the window that shows it.
class IKundeSessionUi
{
public:
    virtual ~IKundeSessionUi() = default;
    // Parent of the session's messages; may be null (no window yet).
    virtual wxWindow* GetMsgParent() = 0;
    // The hourglass while files are read or written. Switched off before every message and at
    // the end of every call; never switched on twice in a row.
    virtual void SetBusy(bool bBusy) = 0;
    // Lets the user choose another customer of the data folder, `current` preselected. False
    // when the user cancelled.
    virtual bool ChooseKunde(const wxString& datenpfad, const wxString& current, wxString& chosen) = 0;
};

enum class EKundeOpen {
    Opened,      // the customer is open (perhaps read-only); the former one's lock is gone
    LockRefused, // the lock was refused and the user did not take the customer read-only
    GivenUp,     // a file of a newer format (or an unknown load result) stopped the opening
    Cancelled,   // the user cancelled: the choice of another customer, or a store before
};

enum class EKundeStore {
    Stored,    // Setup.xml and the modified notes were written
    ReadOnly,  // nothing written: the customer is open read-only
    Discarded, // nothing written: the lock no longer held and the user dropped the changes
    Failed,    // a file could not be written and the user chose to go on
    Cancelled, // the user cancelled: the command that stores must stop
};

// Whether the command that stored may go on.
inline bool GoesOn(EKundeStore result)
{
    return result != EKundeStore::Cancelled;
}

class CKundeSession
{
public:
    // No customer, no lock; the ui is kept, not owned.
    explicit CKundeSession(IKundeSessionUi& ui);
    ~CKundeSession();
    CKundeSession(const CKundeSession&) = delete;
    CKundeSession& operator=(const CKundeSession&) = delete;

    // Locks the customer (a refused lock offers read-only, message 1.138 or 1.139), loads its
    // Setup.xml and Notes.log and installs them. A missing file gives the defaults; an unreadable
    // or damaged one the defaults after its message (messages 1.008, 1.009 with a backup of the file,
    // 1.152, 1.153 with a backup). A file of a newer format ends the opening (messages 1.011, 1.155) or,
    // with bAskOther, asks to choose another customer (messages 1.010, 1.154), which is then opened the
    // same way.
    EKundeOpen Open(const wxString& datenpfad, const wxString& name, bool bAskOther);

    // Makes and opens a new customer in the data folder. bCopySetup: its Setup.xml is first
    // copied from copyFrom's and the customer opened as Open does (message 1.016 when the copy
    // fails; it then starts as without). Otherwise it starts from the defaults, stored at once
    // under its own lock.
    EKundeOpen OpenNew(const wxString& datenpfad, const wxString& name, bool bCopySetup,
                       const wxString& copyFrom);

    // The open customer is stored, then the customer of that name in the new data folder is
    // opened, the own data where it has no folder there. The folder already open is no change
    // (Opened, nothing done).
    EKundeOpen ChangeDatenpfad(const wxString& datenpfad);
    // Two names of the same data folder.
    static bool IsSameDatenpfad(const wxString& a, const wxString& b);

    // Writes Setup.xml and, when modified, Notes.log of the open customer. Before that the lock
    // is validated; when it no longer holds or the file was changed by another program, the user
    // decides (messages 1.140 to 1.142). A failed write is told (messages 1.013, 1.157) and the user
    // chooses to go on or to cancel. A read-only customer is never written. Without a customer
    // it asserts and gives ReadOnly.
    EKundeStore Store();

    // The open customer; empty without one (or for the own data).
    const wxString& GetKunde() const;
    const wxString& GetDatenpfad() const;
    // May be written. Asserts without a lock and gives false then.
    bool IsWriteable() const;
    CConfigKunde& GetCfgKunde() { return m_CfgKunde; }
    TNotizen& GetNotizen() { return m_Notizen; }
    // Null before the first customer was opened.
    const CLckKunde* GetLckKunde() const { return m_pLckKunde.get(); }

private:
    enum class ELoad { Loaded, GiveUp, ChooseOther };

    std::unique_ptr<CLckKunde> Lock(const wxString& datenpfad, const wxString& name);
    ELoad LoadSetup(CConfigKunde& cfg, const wxString& datenpfad, const wxString& name, bool bAskOther);
    ELoad LoadNotes(TNotizen& notes, const wxString& datenpfad, const wxString& name, bool bAskOther);
    bool CopySetup(const wxString& datenpfad, const wxString& from, const wxString& to);
    EKundeStore StoreWithLock(CLckKunde& lock);
    // Writes m_CfgKunde and modified notes; bSetupWritten tells whether Setup.xml was.
    EKundeStore StoreFiles(const wxString& datenpfad, const wxString& name, bool& bSetupWritten);

    IKundeSessionUi& m_Ui;
    CConfigKunde m_CfgKunde;
    TNotizen m_Notizen;
    // Declared last: the lock goes before the data it guards.
    std::unique_ptr<CLckKunde> m_pLckKunde;
};
