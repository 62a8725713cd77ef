/*
 * Implements the customer session on top of CLckKunde, CConfigKunde and TNotizen. Open loops: it
 * locks a name, loads Setup.xml and then Notes.log into locals, and on ChooseOther asks the ui for
 * another name and tries again. OpenNew either copies a Setup.xml and hands over to Open, or
 * stashes the current data, locks the new name and stores the defaults, putting the stash back
 * when that fails. Every store goes through StoreWithLock, which validates the claim, lets the
 * user decide when it fails, then writes through StoreFiles. TBusy brackets each stretch of file
 * work so that the hourglass is off whenever a message box is shown.
 */
#include "customer/KundeSession.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"
#include "app/MsgSeam.h"
#include "customer/LckKunde.h"
#include "logfile/KundeDirs.h"

#include <wx/datetime.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <string>

namespace {

// Callers test the empty result in different ways: LoadNotes treats it as a missing file,
// CopySetup and StoreFiles treat it as a failure, and LoadSetup passes it to CConfigKunde::Load
// unchanged.
wxString KundeFile(const wxString& datenpfad, const wxString& kunde, const wxString& name)
{
    const wxString dir = GetKundeDir(datenpfad, kunde);
    // A name that cannot be a folder has no files; the loaders then report the file missing.
    if (dir.empty())
        return wxString();
    return wxFileName(dir, name).GetFullPath();
}

// The question of messages 1.010 and 1.154 after a file of a newer format met at start-up.
wxString FrageAndererKunde()
{
    // Appended only when bAskOther is set; a Yes answer becomes ELoad::ChooseOther, which makes
    // Open call ChooseKunde.
    return _(
        "Das Programm kann mit dem aktuell gewählten Kunden nicht weiter ausgeführt werden.\nMöchten Sie "
        "einen anderen Kunden auswählen?");
}

// The hourglass for a stretch of file work; off again when the stretch ends early.
class TBusy
{
public:
    // Starts at construction, so a TBusy declared in a block covers exactly that block's file
    // work.
    explicit TBusy(IKundeSessionUi& ui) : m_Ui(ui) { Start(); }
    ~TBusy() { Stop(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

    // The flag keeps the SetBusy calls alternating: a second Start or a second Stop in a row calls
    // nothing, as IKundeSessionUi requires.
    void Start()
    {
        if (!m_bBusy)
            m_Ui.SetBusy(true);
        m_bBusy = true;
    }
    void Stop()
    {
        if (m_bBusy)
            m_Ui.SetBusy(false);
        m_bBusy = false;
    }

private:
    IKundeSessionUi& m_Ui;
    bool m_bBusy = false;
};

} // namespace

CKundeSession::CKundeSession(IKundeSessionUi& ui) : m_Ui(ui) {}

CKundeSession::~CKundeSession() = default;

// The static empty string keeps the returned reference valid while no customer is locked.
const wxString& CKundeSession::GetKunde() const
{
    static const wxString none;
    return m_pLckKunde ? m_pLckKunde->GetKunde() : none;
}

const wxString& CKundeSession::GetDatenpfad() const
{
    static const wxString none;
    return m_pLckKunde ? m_pLckKunde->GetDatenpfad() : none;
}

bool CKundeSession::IsWriteable() const
{
    wxCHECK_MSG(m_pLckKunde, false, "m_pLckKunde");
    return m_pLckKunde->IsWriteable();
}

// DirName reads both paths as folders, so a trailing separator on one of them does not make them
// differ.
bool CKundeSession::IsSameDatenpfad(const wxString& a, const wxString& b)
{
    return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
}

// A refused write lock is still returned when the user accepts read-only in ShowMessageLockErr;
// null only when the user declines it.
std::unique_ptr<CLckKunde> CKundeSession::Lock(const wxString& datenpfad, const wxString& name)
{
    auto lock = std::make_unique<CLckKunde>();
    if (lock->Lock(datenpfad, name, false))
        return lock;
    if (lock->ShowMessageLockErr(m_Ui.GetMsgParent(), true))
        return lock; // read-only
    return nullptr;
}

EKundeOpen CKundeSession::Open(const wxString& datenpfad, const wxString& nameIn, bool bAskOther)
{
    wxString name = nameIn;
    // Each pass builds fresh cfg and notizen, so nothing from a customer that failed to load
    // survives into the next attempt; the loop ends only by returning.
    for (;;) {
        CConfigKunde cfg;
        TNotizen notizen;
        std::unique_ptr<CLckKunde> lock = Lock(datenpfad, name);
        if (!lock)
            return EKundeOpen::LockRefused;
        ELoad result = LoadSetup(cfg, datenpfad, name, bAskOther);
        // Notes.log is read only after Setup.xml counted as loaded; a newer-format Setup.xml skips
        // the notes entirely.
        if (result == ELoad::Loaded)
            result = LoadNotes(notizen, datenpfad, name, bAskOther);
        if (result == ELoad::Loaded) {
            // All three members change together and only here; any earlier return leaves the open
            // customer untouched, and the local lock object is destroyed.
            m_CfgKunde = cfg;
            m_Notizen.Swap(notizen);
            m_pLckKunde = std::move(lock);
            return EKundeOpen::Opened;
        }
        if (result == ELoad::GiveUp)
            return EKundeOpen::GivenUp;
        wxString chosen;
        if (!m_Ui.ChooseKunde(datenpfad, name, chosen))
            return EKundeOpen::Cancelled;
        // The tried customer's lock goes before the chosen one is locked: both may be the same
        // file, and a process's record locks on one file end together.
        lock.reset();
        name = chosen;
    }
}

CKundeSession::ELoad CKundeSession::LoadSetup(CConfigKunde& cfg, const wxString& datenpfad,
                                              const wxString& name, bool bAskOther)
{
    const wxString file = KundeFile(datenpfad, name, "Setup.xml");
    int load;
    {
        TBusy busy(m_Ui);
        // A damaged file is copied to its backup by the loader itself.
        load = cfg.Load(file);
    }
    // The busy block has already ended, so the hourglass is off before any of the messages below.
    wxWindow* parent = m_Ui.GetMsgParent();
    const wxString neuer =
        _("Das Format der Setupdatei wird nicht unterstützt.\nEine neuere Version von Torvel ist "
          "dafür erforderlich!");
    // Missing, unreadable and damaged files all count as Loaded, so opening goes on with whatever
    // Load left in cfg; only a newer format or an unknown code stops it.
    switch (load) {
    case CfgLoadOk:
    case CfgLoadMissing: return ELoad::Loaded;
    case CfgLoadNoAccess:
        MsgBox("1.008",
               _("Fehler beim Öffnen der Setupdatei.\nDie Einstellungen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::Loaded;
    case CfgLoadDamaged:
        MsgBox("1.009", _("Fehlerhafte Setupdatei.\nDie Einstellungen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::Loaded;
    case CfgLoadNewer:
        if (bAskOther) {
            return MsgBox("1.010", neuer + "\n" + FrageAndererKunde(), wxYES_NO | wxICON_EXCLAMATION,
                          parent) == wxYES
                       ? ELoad::ChooseOther
                       : ELoad::GiveUp;
        }
        MsgBox("1.011", neuer + "\n" + _("Der Ladevorgang wird abgebrochen."), wxOK | wxICON_EXCLAMATION,
               parent);
        return ELoad::GiveUp;
    // An unknown code asserts in debug builds and still stops the opening with message 1.012.
    default:
        wxFAIL_MSG("unknown result of CConfigKunde::Load");
        MsgBox("1.012", _("Unbekannter Fehler."), wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::GiveUp;
    }
}

CKundeSession::ELoad CKundeSession::LoadNotes(TNotizen& notes, const wxString& datenpfad,
                                              const wxString& name, bool bAskOther)
{
    const wxString file = KundeFile(datenpfad, name, "Notes.log");
    int load;
    {
        TBusy busy(m_Ui);
        // An empty path counts as a missing notes file and Load is not called.
        load = file.empty() ? int(NOTIZEN_LOAD_FEHLT) : notes.Load(file);
    }
    wxWindow* parent = m_Ui.GetMsgParent();
    const wxString neuer =
        _("Das Format der Notizendatei wird nicht unterstützt.\nEine neuere Version von Torvel ist "
          "dafür erforderlich!");
    switch (load) {
    case NOTIZEN_LOAD_OK:
    case NOTIZEN_LOAD_FEHLT: return ELoad::Loaded;
    case NOTIZEN_LOAD_NICHT_OFFEN:
        MsgBox("1.152",
               _("Fehler beim Öffnen der Notizendatei.") + "\n" +
                   _("Die Notizen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::Loaded;
    case NOTIZEN_LOAD_DEFEKT: {
        // The damaged notes file is backed up here, given the current time, before the message is
        // shown.
        BackupCfgFile(file, TDatumUhrzeit(wxDateTime::Now()));
        // The wording depends on how many notes Load kept: none gives "not loaded", one or more
        // gives "not completely loaded".
        const wxString detail = notes.GetAnzNotizen() == 0
                                    ? _("Die Notizen konnten nicht geladen werden.")
                                    : _("Die Notizen konnten nicht vollständig geladen werden.");
        MsgBox("1.153", _("Fehlerhafte Notizendatei.") + "\n" + detail, wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::Loaded;
    }
    case NOTIZEN_LOAD_NEUER:
        if (bAskOther) {
            return MsgBox("1.154", neuer + "\n" + FrageAndererKunde(), wxYES_NO | wxICON_EXCLAMATION,
                          parent) == wxYES
                       ? ELoad::ChooseOther
                       : ELoad::GiveUp;
        }
        MsgBox("1.155", neuer + "\n" + _("Der Ladevorgang wird abgebrochen."), wxOK | wxICON_EXCLAMATION,
               parent);
        return ELoad::GiveUp;
    default:
        wxFAIL_MSG("unknown result of TNotizen::Load");
        MsgBox("1.156", _("Unbekannter Fehler."), wxOK | wxICON_EXCLAMATION, parent);
        return ELoad::GiveUp;
    }
}

bool CKundeSession::CopySetup(const wxString& datenpfad, const wxString& from, const wxString& to)
{
    const wxString quelle = KundeFile(datenpfad, from, "Setup.xml");
    const wxString ziel = KundeFile(datenpfad, to, "Setup.xml");
    std::string bytes;
    // The bytes are copied without being parsed. An unusable name for either customer, a read
    // result other than EFileRead::Ok, or a failed write all lead to message 1.016.
    if (!quelle.empty() && !ziel.empty() && ReadWholeFile(quelle, bytes, kMaxCfgFileBytes) == EFileRead::Ok &&
        AtomicWriteFile(ziel, bytes))
        return true;
    MsgBox("1.016",
           _("Fehler beim Kopieren der Setupdatei.\nDie gewählten Einstellungen konnten nicht übernommen "
             "werden."),
           wxOK | wxICON_EXCLAMATION, m_Ui.GetMsgParent());
    return false;
}

EKundeOpen CKundeSession::OpenNew(const wxString& datenpfad, const wxString& name, bool bCopySetup,
                                  const wxString& copyFrom)
{
    // Open is called without bAskOther. A failed copy falls through and the customer starts from
    // the defaults.
    if (bCopySetup && CopySetup(datenpfad, copyFrom, name))
        return Open(datenpfad, name, false);

    // The customer open now stays intact until the new one is locked and stored.
    CConfigKunde altCfg = m_CfgKunde;
    TNotizen altNotizen;
    altNotizen.Swap(m_Notizen);
    m_CfgKunde.Clear();
    // The new customer is locked before its first store, so its Setup.xml is written under the
    // same claim as every later store.
    std::unique_ptr<CLckKunde> lock = Lock(datenpfad, name);
    // Only a refused lock or a cancelled store stops the opening. Stored, ReadOnly, Discarded and
    // Failed all count as Opened; for example, a failed Setup.xml write answered with OK gives
    // Failed, and GoesOn turns that into Opened.
    const EKundeOpen result = !lock                          ? EKundeOpen::LockRefused
                              : GoesOn(StoreWithLock(*lock)) ? EKundeOpen::Opened
                                                             : EKundeOpen::Cancelled;
    if (result != EKundeOpen::Opened) {
        m_CfgKunde = altCfg;
        m_Notizen.Swap(altNotizen);
        return result;
    }
    // Replacing the pointer destroys the former customer's lock object; on the failure paths
    // above, the new lock object is destroyed instead.
    m_pLckKunde = std::move(lock);
    return EKundeOpen::Opened;
}

EKundeOpen CKundeSession::ChangeDatenpfad(const wxString& datenpfad)
{
    // The same folder again would lock the open customer's file a second time, and ending the
    // old claim would end the new one with it.
    if (m_pLckKunde && IsSameDatenpfad(datenpfad, GetDatenpfad()))
        return EKundeOpen::Opened;
    // A cancelled store stops the change and leaves the current customer open; any other store
    // result lets it go on.
    if (!GoesOn(Store()))
        return EKundeOpen::Cancelled;
    wxString name = GetKunde();
    const wxString dir = GetKundeDir(datenpfad, name);
    // Without a folder of that name in the new data folder, the empty name opens the own data.
    if (dir.empty() || !wxFileName::DirExists(dir))
        name.clear();
    return Open(datenpfad, name, false);
}

EKundeStore CKundeSession::Store()
{
    wxCHECK_MSG(m_pLckKunde, EKundeStore::ReadOnly, "m_pLckKunde");
    return StoreWithLock(*m_pLckKunde);
}

EKundeStore CKundeSession::StoreWithLock(CLckKunde& lock)
{
    // A read-only customer returns before validation, so it gets no message.
    if (!lock.IsWriteable())
        return EKundeStore::ReadOnly;
    bool bValid;
    {
        TBusy busy(m_Ui);
        bValid = lock.Validate();
    }
    if (!bValid) {
        // OVERWRITE falls through and writes anyway; the other two answers return before any file
        // is touched.
        switch (lock.ShowMessageValidErr(m_Ui.GetMsgParent())) {
        case CLckKunde::VALID_NOSAVE: return EKundeStore::Discarded;
        case CLckKunde::VALID_CANCEL: return EKundeStore::Cancelled;
        case CLckKunde::VALID_OVERWRITE: break;
        default: wxFAIL_MSG("unknown answer of ShowMessageValidErr"); return EKundeStore::Cancelled;
        }
    }
    bool bSetupWritten = false;
    const EKundeStore result = StoreFiles(lock.GetDatenpfad(), lock.GetKunde(), bSetupWritten);
    // Only a file this program wrote itself becomes the new reference; a store that failed must
    // not take another user's change over as ours.
    if (bSetupWritten)
        lock.UpdateModificationTime();
    return result;
}

EKundeStore CKundeSession::StoreFiles(const wxString& datenpfad, const wxString& name, bool& bSetupWritten)
{
    const wxString setup = KundeFile(datenpfad, name, "Setup.xml");
    const wxString notes = KundeFile(datenpfad, name, "Notes.log");
    wxWindow* parent = m_Ui.GetMsgParent();
    EKundeStore result = EKundeStore::Stored;
    TBusy busy(m_Ui);
    // An empty path is treated as a failed write without calling StoreAs.
    bSetupWritten = !setup.empty() && m_CfgKunde.StoreAs(setup);
    if (!bSetupWritten) {
        // The hourglass goes off for the message and comes back on for the notes when the user
        // chooses OK; Cancel, the default button, ends the store at once.
        busy.Stop();
        const int answer = MsgBox("1.013",
                                  wxString::Format(_("Fehler beim Speichern der Einstellungen.\nDie "
                                                     "Setupdatei \"%s\" konnte nicht geschrieben werden."),
                                                   setup),
                                  wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, parent);
        if (answer != wxOK)
            return EKundeStore::Cancelled;
        result = EKundeStore::Failed;
        busy.Start();
    }
    // Unmodified notes are never written. An empty path counts as a failure here, because it is
    // tested before Save.
    if (m_Notizen.IsModified() && (notes.empty() || !m_Notizen.Save(notes))) {
        busy.Stop();
        const int answer =
            MsgBox("1.157",
                   _("Fehler beim Speichern der Notizen.") + "\n" +
                       wxString::Format(_("Die Datei \"%s\" konnte nicht geschrieben werden."), notes),
                   wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, parent);
        // OK gives Failed even when Setup.xml was written; the notes failure overrides an earlier
        // Stored.
        return answer == wxOK ? EKundeStore::Failed : EKundeStore::Cancelled;
    }
    // Stored or Failed (Setup.xml failed, notes fine); busy's destructor turns the hourglass off.
    return result;
}
