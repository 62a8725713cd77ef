/*
 * Implements CLckKunde. Lock keeps the data folder and customer, builds the owner text from the
 * login name, and locks the customer's Setup.xml through a new CFileLock. It records whether the
 * customer may be written and whether its folder is at least readable. The message methods combine
 * the CFileLock's lock or validation state with these two flags to pick a text and, where asked,
 * to return the user's answer. Each method that uses the lock object checks for it first and
 * returns early without one.
 */
#include "customer/LckKunde.h"

#include "app/DirCheck.h"
#include "app/MsgSeam.h"
#include "customer/FileLock.h"
#include "customer/Kunden.h"

#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace {

wxString KundeDirError(const wxString& dir)
{
    return wxString::Format(_("Fehler beim Zugriff auf das Verzeichnis '%s'."), dir);
}

} // namespace

wxString CLckKunde::KundeDirForMessage() const
{
    // GetKundeDir is only called for names that pass the folder check; an unsafe name such as ".."
    // is appended to the customers folder as it stands, so the message still names it.
    if (IsKundeNameSafeAsDir(m_Kunde))
        return GetKundeDir(m_Datenpfad, m_Kunde);
    // Only shown, never used as a path.
    return GetKundenDir(m_Datenpfad) + wxFileName::GetPathSeparator() + m_Kunde;
}

CLckKunde::CLckKunde() = default;

CLckKunde::~CLckKunde() = default;

bool CLckKunde::Lock(const wxString& datenpfad, const wxString& kunde, bool bAutostart)
{
    // Releasing first means a second Lock on the same object never leaves the earlier lock held.
    Unlock();
    m_Datenpfad = datenpfad;
    m_Kunde = kunde;

    wxString owner = GetLoginName();
    if (bAutostart)
        owner += wxString::Format(" (%s)", _("Autostart"));

    // The CFileLock is created before the name check, so an unsafe name still has a lock object,
    // and the message methods can run; both flags false then select the folder error text.
    m_pFileLock = std::make_unique<CFileLock>();
    // A name from outside that could leave the customers folder ("..", a separator) is never
    // used as a path: such a customer cannot be locked and counts as a folder error.
    if (!IsKundeNameSafeAsDir(kunde)) {
        m_bWriteable = false;
        m_bDirReadable = false;
        return false;
    }
    const wxString dir = GetKundeDir(datenpfad, kunde);
    wxFileName setup(dir, "Setup.xml");
    m_bWriteable = m_pFileLock->Lock(setup.GetFullPath(), owner);
    // A refused lock still counts the folder as readable when it can be read. This decides between
    // the missing-permission text and the folder error, and whether read-only opening is offered.
    m_bDirReadable = m_bWriteable || IsReadableDir(dir);
    return m_bWriteable;
}

void CLckKunde::Unlock()
{
    // After this the message methods return their fallback values, because they all need the lock
    // object.
    m_pFileLock.reset();
}

void CLckKunde::UpdateModificationTime()
{
    wxCHECK_RET(m_pFileLock, "m_pFileLock: invalid object");
    m_pFileLock->UpdateModificationTime();
}

bool CLckKunde::Validate()
{
    wxCHECK_MSG(m_pFileLock, false, "m_pFileLock");
    return m_pFileLock->Validate();
}

wxString CLckKunde::GetKundeDisplayName() const
{
    return m_Kunde.empty() ? wxString(_("eigene Daten")) : m_Kunde;
}

wxString CLckKunde::GetLockErrTxt() const
{
    wxCHECK_MSG(m_pFileLock, wxString(), "m_pFileLock");
    const wxString name = GetKundeDisplayName();
    // A lock held by someone else is reported first, naming the holder when known; otherwise the
    // readable flag separates missing rights from a folder access error.
    if (m_pFileLock->GetLockState() == CFileLock::LOCK_OTHER) {
        const wxString holder = m_pFileLock->GetLockOwner();
        if (!holder.empty())
            return wxString::Format(_("Kunde '%1$s' ist zum Bearbeiten durch '%2$s' gesperrt."), name,
                                    holder);
        return wxString::Format(_("Kunde '%1$s' ist zum Bearbeiten durch einen anderen Benutzer gesperrt."),
                                name);
    }
    if (m_bDirReadable)
        return wxString::Format(_("Fehlende Berechtigung zum Bearbeiten des Kunden '%1$s'."), name);
    return KundeDirError(KundeDirForMessage()) + "\n" + _("Lese- und Schreibzugriff erforderlich.");
}

bool CLckKunde::ShowMessageLockErr(wxWindow* parent, bool bOfferReadOnly) const
{
    wxCHECK_MSG(m_pFileLock, false, "m_pFileLock");
    const wxString text = GetLockErrTxt();
    if (bOfferReadOnly && m_bDirReadable) {
        TMsgRequest req;
        req.site = "1.138";
        req.text = text + "\n\n" + _("Der Kunde kann schreibgeschützt geöffnet werden.") + "\n" +
                   _("Änderungen werden nicht gespeichert.");
        // OK and Cancel relabelled, so that closing the box counts as Cancel. No icon flag: the
        // toolkit shows its information icon for a question that is no warning.
        req.style = wxOK | wxCANCEL | wxOK_DEFAULT;
        req.parent = parent;
        // TRANSLATORS: button that opens a customer without the right to store it
        req.okLabel = _("Schreibgeschützt");
        req.cancelLabel = _("Abbrechen");
        // Only the relabelled OK button opens read-only; Cancel or closing the box gives false.
        return MsgBox(req) == wxOK;
    }
    // Without the offer, or with an unreadable folder, only a warning is shown and the answer is
    // always false.
    MsgBox("1.139", text, wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

int CLckKunde::ShowMessageValidErr(wxWindow* parent) const
{
    wxCHECK_MSG(m_pFileLock, VALID_CANCEL, "m_pFileLock");
    // Cancel is the default button in all three questions, so pressing Enter gives VALID_CANCEL.
    const long style = wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION;
    const wxString name = GetKundeDisplayName();
    switch (m_pFileLock->GetValidState()) {
    case CFileLock::VALID_OTHER: {
        const wxString text = wxString::Format(_("Kunde '%1$s' ist zum Bearbeiten durch '%2$s' gesperrt."),
                                               name, m_pFileLock->GetLockOwner()) +
                              "\n\n" + _("Möchten Sie Ihre Änderungen verwerfen um fortzufahren?");
        // Yes only goes on without storing; No and Cancel both give VALID_CANCEL, so another
        // user's lock is never overwritten.
        return MsgBox("1.140", text, style, parent) == wxYES ? VALID_NOSAVE : VALID_CANCEL;
    }
    case CFileLock::VALID_CHANGED: {
        const wxString text =
            wxString::Format(_("Kunde '%1$s' wurde seit dem Öffnen von einem anderen Benutzer bearbeitet."),
                             name) +
            "\n\n" + _("Möchten Sie die Änderungen überschreiben?");
        // Only a file changed by someone else may be overwritten: Yes stores, No goes on without
        // storing, anything else cancels.
        switch (MsgBox("1.141", text, style, parent)) {
        case wxYES: return VALID_OVERWRITE;
        case wxNO: return VALID_NOSAVE;
        default: return VALID_CANCEL;
        }
    }
    // Any other validation state is treated as a folder access problem, and storing is never
    // offered.
    default: {
        const wxString text = KundeDirError(KundeDirForMessage()) + "\n\n" +
                              _("Änderungen können nicht gespeichert werden.") + "\n" +
                              _("Möchten Sie dennoch fortfahren?");
        return MsgBox("1.142", text, style, parent) == wxYES ? VALID_NOSAVE : VALID_CANCEL;
    }
    }
}
