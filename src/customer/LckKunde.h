#pragma once
// The opened customer together with its lock.
//
// Locks the customer's "Setup.xml" through a CFileLock with the login name as owner text (an
// autostart run adds " (Autostart)"), remembers whether the customer may be written, makes the
// texts that explain a refused lock, and asks the user (through the message seam) how to go on
// when the lock is refused or no longer holds before a store. The lock is kept until Unlock or
// destruction.
//
// Users:
//  - opening a customer: Lock; when not writeable, ShowMessageLockErr(parent, true) and keep the
//    object (read-only) only when it returns true. A read-only customer is never stored.
//  - before storing: Validate; on true store and call UpdateModificationTime. On false,
//    ShowMessageValidErr: 2 store (then UpdateModificationTime), 8 go on without storing,
//    16 cancel the store.
//  - autostart: Lock(..., true); when not writeable, log GetLockErrTxt and skip the customer.
//
// GUI thread only.

#include <wx/string.h>

#include <memory>

class CFileLock;
class wxWindow;

class CLckKunde
{
public:
    // Answers of ShowMessageValidErr (the toolkit's codes of Yes, No and Cancel).
    enum { VALID_OVERWRITE = 2, VALID_NOSAVE = 8, VALID_CANCEL = 16 };

    // Both defined where CFileLock is complete; the destructor releases the lock.
    CLckKunde();
    ~CLckKunde();
    CLckKunde(const CLckKunde&) = delete;
    CLckKunde& operator=(const CLckKunde&) = delete;

    // Locks "Setup.xml" of the customer (empty name: the own data) in the data folder. Returns
    // and keeps whether the customer may be written. A refused lock keeps its CFileLock so that
    // the texts below can be made.
    bool Lock(const wxString& datenpfad, const wxString& kunde, bool bAutostart);
    // Releases the lock; the flags stay as they are.
    void Unlock();
    // Call right after this program wrote "Setup.xml" itself.
    void UpdateModificationTime();
    // Whether the lock still holds and "Setup.xml" is unchanged since the lock or the last
    // UpdateModificationTime; the reason is kept for ShowMessageValidErr.
    bool Validate();

    // Why the customer is not writeable; empty without a lock object.
    wxString GetLockErrTxt() const;
    // Message 1.138 (read-only offer, when offered and the folder is readable) or 1.139. True when
    // the user chose to open the customer read-only.
    bool ShowMessageLockErr(wxWindow* parent, bool bOfferReadOnly) const;
    // Messages 1.140 to 1.142 by the last validation's reason; VALID_OVERWRITE, VALID_NOSAVE or
    // VALID_CANCEL.
    int ShowMessageValidErr(wxWindow* parent) const;

    bool IsWriteable() const { return m_bWriteable; }
    bool IsDirReadable() const { return m_bDirReadable; }
    const wxString& GetDatenpfad() const { return m_Datenpfad; }
    const wxString& GetKunde() const { return m_Kunde; }
    const CFileLock* GetFileLock() const { return m_pFileLock.get(); }
    // The customer's name in messages: the name, or the translated "eigene Daten".
    wxString GetKundeDisplayName() const;

private:
    // The customer folder as the messages name it.
    wxString KundeDirForMessage() const;

    wxString m_Datenpfad;
    wxString m_Kunde;
    std::unique_ptr<CFileLock> m_pFileLock;
    bool m_bWriteable = false;
    bool m_bDirReadable = false;
};
