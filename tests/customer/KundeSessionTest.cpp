// The customer session without a window: opening and switching customers with their locks, the
// read-only choice, damaged and newer files, new customers, the questions before a store after a
// foreign change or a lost lock, failed writes and a new data folder. A second running program
// holds locks; the user's answers come from the message recorder and a scripted choice dialog.

#include "customer/KundeSession.h"

#include "HelperProcess.h"
#include "app/CfgFile.h"
#include "customer/LckKunde.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The window side as a script: the choice dialog answers from a list (nullopt cancels), and the
// busy cursor is checked never to be on while a message is shown, nor switched twice alike.
class TFakeUi : public IKundeSessionUi
{
public:
    // No window exists, so messages get no parent.
    wxWindow* GetMsgParent() override { return nullptr; }
    // Each switch must flip the state. Switching on notes the recorder's message count, and
    // switching off checks that it has not grown. m_BusyCount counts only the switches on.
    void SetBusy(bool bBusy) override
    {
        EXPECT_NE(bBusy, m_bBusy) << "busy cursor switched twice alike";
        if (bBusy)
            m_MessagesAtStart = Messages();
        else
            EXPECT_EQ(Messages(), m_MessagesAtStart) << "a message was shown under the busy cursor";
        m_bBusy = bBusy;
        if (bBusy)
            ++m_BusyCount;
    }
    // Records each question as (data folder, current customer) and answers with the next scripted
    // choice. A nullopt entry, or an empty script (which also fails the test), returns false as a
    // cancel.
    bool ChooseKunde(const wxString& datenpfad, const wxString& current, wxString& chosen) override
    {
        EXPECT_FALSE(m_bBusy);
        m_Asked.emplace_back(datenpfad, current);
        if (m_Choices.empty()) {
            ADD_FAILURE() << "unexpected choice of a customer";
            return false;
        }
        const std::optional<wxString> choice = m_Choices.front();
        m_Choices.pop_front();
        if (!choice)
            return false;
        chosen = *choice;
        return true;
    }

    // Queues one answer for the next ChooseKunde call; nullopt stands for Cancel.
    void Choose(const std::optional<wxString>& kunde) { m_Choices.push_back(kunde); }
    void SetRecorder(const TMsgRecorder* recorder) { m_pRecorder = recorder; }

    bool m_bBusy = false;
    int m_BusyCount = 0;
    std::vector<std::pair<wxString, wxString>> m_Asked;

private:
    // Without a recorder the count is 0, so the busy checks still pass when no recorder exists.
    size_t Messages() const { return m_pRecorder ? m_pRecorder->Messages().size() : 0; }

    std::deque<std::optional<wxString>> m_Choices;
    const TMsgRecorder* m_pRecorder = nullptr;
    size_t m_MessagesAtStart = 0;
};

// A recorder whose messages the fake checks against the busy cursor.
class TRecorder : public TMsgRecorder
{
public:
    // Registers itself with the fake so that messages can be counted, and unregisters on
    // destruction, so the fake never reads a recorder that is gone.
    explicit TRecorder(TFakeUi& ui) : m_Ui(ui) { m_Ui.SetRecorder(this); }
    ~TRecorder() override { m_Ui.SetRecorder(nullptr); }
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

private:
    TFakeUi& m_Ui;
};

// A Setup.xml whose format attribute is one the session treats as newer, as
// NewerFileOffersAnotherCustomerOnlyAtStart expects.
const char kNeuerSetup[] = "<?xml version=\"1.0\"?>\n<Torvel_Setup format=\"99\"/>\n";

// m_Ui is declared before m_Session, so the fake exists before the session that holds a reference
// to it and outlives it.
class KundeSessionTest : public CTempDirTest
{
protected:
    // Any path that leaves the busy cursor on fails the test here.
    void TearDown() override { EXPECT_FALSE(m_Ui.m_bBusy) << "busy cursor left on"; }

    wxString Data() const { return m_Dirs.Data(); }
    wxString KundeDir(const wxString& name) const
    {
        // An empty name stands for the data folder's own customer; named customers live below
        // "Quorvan".
        return name.empty() ? m_Dirs.Data() : m_Dirs.Data() + "/Quorvan/" + name;
    }
    void MakeKunde(const wxString& name) { ASSERT_TRUE(MakeDirs(KundeDir(name))); }
    wxString SetupFile(const wxString& name) const { return KundeDir(name) + "/Setup.xml"; }
    wxString NotesFile(const wxString& name) const { return KundeDir(name) + "/Notes.log"; }
    wxString LockFile(const wxString& name) const { return KundeDir(name) + "/.~$Setup.xml.lck"; }
    // Checks only that the lock file exists, not that a record lock is held on it.
    bool Locked(const wxString& name) const { return wxFileName::FileExists(LockFile(name)); }
    // Counts the backups "<prefix>_*.bak" in the customer folder itself, without subfolders.
    static int CountBackups(const wxString& dir, const wxString& prefix)
    {
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files, prefix + "_*.bak", wxDIR_FILES);
        return static_cast<int>(files.size());
    }
    // Reads the Logger value from the file through a fresh configuration, so the result shows what
    // was written and not what the session holds in memory. Load must return 0.
    static int LoggerIn(const wxString& setup)
    {
        CConfigKunde cfg;
        EXPECT_EQ(cfg.Load(setup), 0) << setup;
        return cfg.SetupData.Logger;
    }
    // Opens a customer that must open without any message.
    void OpenQuietly(const wxString& name)
    {
        // No answers are queued, and the open must report Opened.
        TRecorder recorder(m_Ui);
        ASSERT_EQ(m_Session.Open(Data(), name, false), EKundeOpen::Opened) << name;
    }
    static std::string NewerNotes()
    {
        // An empty list is the header alone; its last two bytes are the format number.
        TTempDirs dirs;
        // TTempDirs is local, so the sample file disappears when this function returns; only its
        // bytes are kept.
        const wxString file = dirs.Path("n.log");
        TNotizen notes;
        EXPECT_TRUE(notes.Save(file));
        std::string bytes = ReadFileBytes(file);
        bytes[bytes.size() - 2] = 2;
        bytes[bytes.size() - 1] = 0;
        return bytes;
    }

    TFakeUi m_Ui;
    CKundeSession m_Session{m_Ui};
};

// The store writes Logger 163 into K1. Opening K2 deletes K1's lock file, starts from a
// configuration without 163, and writes no Setup.xml for K2.
TEST_F(KundeSessionTest, OpeningAnotherCustomerInstallsItAndLetsTheOldLockGo)
{
    MakeKunde("K1");
    MakeKunde("K2");
    OpenQuietly("K1");
    EXPECT_EQ(m_Session.GetKunde(), "K1");
    EXPECT_EQ(m_Session.GetDatenpfad(), Data());
    EXPECT_TRUE(m_Session.IsWriteable());
    EXPECT_TRUE(Locked("K1"));
    EXPECT_GT(m_Ui.m_BusyCount, 0);

    m_Session.GetCfgKunde().SetupData.Logger = 163;
    {
        TRecorder recorder(m_Ui);
        EXPECT_EQ(m_Session.Store(), EKundeStore::Stored);
    }
    EXPECT_EQ(LoggerIn(SetupFile("K1")), 163);

    OpenQuietly("K2");
    EXPECT_EQ(m_Session.GetKunde(), "K2");
    EXPECT_FALSE(Locked("K1"));
    EXPECT_TRUE(Locked("K2"));
    EXPECT_NE(m_Session.GetCfgKunde().SetupData.Logger, 163);
    EXPECT_FALSE(wxFileName::FileExists(SetupFile("K2"))) << "opening writes nothing";
}

TEST_F(KundeSessionTest, CustomerLockedByAnotherProgramOpensReadOnlyOnRequest)
{
    MakeKunde("Alt");
    MakeKunde("K1");
    OpenQuietly("Alt");
    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    // A reply starting with "0" means the helper now holds K1's lock.
    ASSERT_TRUE(other.Lock(SetupFile("K1"), "Kollege").StartsWith("0"));
    {
        // Refused: the open customer stays, lock and all.
        TRecorder recorder(m_Ui);
        recorder.Answer(wxCANCEL);
        // Cancel on the lock question keeps the open customer and its lock.
        EXPECT_EQ(m_Session.Open(Data(), "K1", false), EKundeOpen::LockRefused);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.138"}));
        EXPECT_EQ(m_Session.GetKunde(), "Alt");
        EXPECT_TRUE(Locked("Alt"));
    }
    TRecorder recorder(m_Ui);
    recorder.Answer(wxOK);
    // OK opens the customer read-only and releases the former customer's lock. Store then returns
    // ReadOnly and creates neither file.
    ASSERT_EQ(m_Session.Open(Data(), "K1", false), EKundeOpen::Opened);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.138"}));
    EXPECT_EQ(m_Session.GetKunde(), "K1");
    EXPECT_FALSE(m_Session.IsWriteable());
    EXPECT_FALSE(Locked("Alt"));
    // Nothing of a read-only customer is written.
    m_Session.GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    EXPECT_EQ(m_Session.Store(), EKundeStore::ReadOnly);
    EXPECT_FALSE(wxFileName::FileExists(SetupFile("K1")));
    EXPECT_FALSE(wxFileName::FileExists(NotesFile("K1")));
}

// The three ways a lock can stop holding before a store, with every answer: what the store
// reports, whether it wrote, and whether the next store asks again.
TEST_F(KundeSessionTest, StoreAfterTheLockStoppedHoldingAsksTheUser)
{
    // Changed: Setup.xml rewritten by others. LockTaken: lock file deleted and then taken by a
    // helper. FolderGone: customer folder renamed away.
    enum class ESituation { Changed, LockTaken, FolderGone };
    const struct
    {
        const char* name;
        ESituation situation;
        int answer;
        EKundeStore result;
        const char* site;
        std::vector<wxString> nextSites; // of a second store answered with Cancel
    } cases[] = {
        {"changed, overwrite", ESituation::Changed, wxYES, EKundeStore::Stored, "1.141", {}},
        {"changed, keep theirs", ESituation::Changed, wxNO, EKundeStore::Discarded, "1.141", {"1.141"}},
        {"changed, cancel", ESituation::Changed, wxCANCEL, EKundeStore::Cancelled, "1.141", {"1.141"}},
        {"lock taken, drop ours", ESituation::LockTaken, wxYES, EKundeStore::Discarded, "1.140", {"1.140"}},
        {"lock taken, no", ESituation::LockTaken, wxNO, EKundeStore::Cancelled, "1.140", {"1.140"}},
        {"lock taken, cancel", ESituation::LockTaken, wxCANCEL, EKundeStore::Cancelled, "1.140", {"1.140"}},
        {"folder gone, go on", ESituation::FolderGone, wxYES, EKundeStore::Discarded, "1.142", {"1.142"}},
        {"folder gone, no", ESituation::FolderGone, wxNO, EKundeStore::Cancelled, "1.142", {"1.142"}},
        {"folder gone, cancel", ESituation::FolderGone, wxCANCEL, EKundeStore::Cancelled, "1.142", {"1.142"}},
    };
    const std::string fremd = "<?xml version=\"1.0\"?>\n<Torvel_Setup format=\"3\"/>\n";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own customer, K1 to K9, so locks, helpers and renamed folders from
        // earlier cases cannot interfere.
        const wxString kunde = wxString::Format("K%d", ++n);
        MakeKunde(kunde);
        ASSERT_TRUE(WriteFileBytes(SetupFile(kunde), fremd));
        OpenQuietly(kunde);
        m_Session.GetCfgKunde().SetupData.Logger = 163;
        // Declared in the loop body, so a helper that takes the lock keeps it through both stores
        // and exits at the end of the iteration.
        std::unique_ptr<THelperProcess> other;
        switch (c.situation) {
        case ESituation::Changed:
            // Another program wrote Setup.xml meanwhile.
            ASSERT_TRUE(WriteFileBytes(SetupFile(kunde), fremd + " "));
            break;
        case ESituation::LockTaken:
            // With our lock file deleted, the helper can create a new one and lock it (reply "0").
            ASSERT_EQ(std::remove(LockFile(kunde).fn_str()), 0);
            other = std::make_unique<THelperProcess>();
            ASSERT_TRUE(other->Lock(SetupFile(kunde), "bernd").StartsWith("0"));
            break;
        case ESituation::FolderGone:
            ASSERT_TRUE(wxRenameFile(KundeDir(kunde), KundeDir(kunde + "-weg")));
            break;
        }
        // For the FolderGone case, the content is read from the renamed folder, where Setup.xml
        // now lives.
        const std::string before =
            ReadFileBytes(c.situation == ESituation::FolderGone ? KundeDir(kunde + "-weg") + "/Setup.xml"
                                                                : SetupFile(kunde));
        {
            TRecorder recorder(m_Ui);
            recorder.Answer(c.answer);
            EXPECT_EQ(m_Session.Store(), c.result);
            EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{c.site}));
        }
        // A store writes 163. Any other result must leave the foreign Setup.xml byte for byte, or,
        // for FolderGone, must not recreate the folder.
        if (c.result == EKundeStore::Stored) {
            EXPECT_EQ(LoggerIn(SetupFile(kunde)), 163);
        } else if (c.situation != ESituation::FolderGone) {
            EXPECT_EQ(ReadFileBytes(SetupFile(kunde)), before);
        } else {
            EXPECT_FALSE(wxFileName::DirExists(KundeDir(kunde)));
        }
        {
            // Only our own write becomes the new reference.
            TRecorder recorder(m_Ui);
            recorder.Answer(wxCANCEL);
            // The second store is answered with Cancel. Only the overwrite case stores without
            // asking again, which the one unused answer proves; every other case keeps asking the
            // same question.
            const EKundeStore next = m_Session.Store();
            EXPECT_EQ(recorder.Sites(), c.nextSites);
            EXPECT_EQ(next, c.nextSites.empty() ? EKundeStore::Stored : EKundeStore::Cancelled);
            if (c.nextSites.empty()) {
                EXPECT_EQ(recorder.UnusedAnswers(), 1u);
            }
        }
    }
}

TEST_F(KundeSessionTest, DamagedFilesOpenWithDefaultsAfterABackup)
{
    // A valid file with one note, used below as a prefix before junk, so that one note can still
    // be loaded.
    TNotizen eine;
    eine.AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    ASSERT_TRUE(eine.Save(m_Dirs.Path("eine.log")));
    const std::string eineNotiz = ReadFileBytes(m_Dirs.Path("eine.log"));
    const struct
    {
        const char* kunde;
        std::string setup;
        std::string notes;
        std::vector<wxString> sites;
        const char* notesText; // of the last message
        unsigned anzNotizen;
    } cases[] = {
        {"Beide",
         "<kaputt",
         "kaputt",
         {"1.009", "1.153"},
         "Fehlerhafte Notizendatei.\nDie Notizen konnten nicht geladen werden.",
         0},
        {"Notizrest",
         "",
         eineNotiz + "kaputt",
         {"1.153"},
         "Fehlerhafte Notizendatei.\nDie Notizen konnten nicht vollständig geladen werden.",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        MakeKunde(c.kunde);
        // An empty setup string means no Setup.xml is written, so that case expects no Setup
        // backup and only the notes message.
        if (!c.setup.empty()) {
            ASSERT_TRUE(WriteFileBytes(SetupFile(c.kunde), c.setup));
        }
        ASSERT_TRUE(WriteFileBytes(NotesFile(c.kunde), c.notes));
        TRecorder recorder(m_Ui);
        // Two OK answers are queued; the "Beide" case uses both.
        recorder.Answer(wxOK).Answer(wxOK);
        ASSERT_EQ(m_Session.Open(Data(), c.kunde, false), EKundeOpen::Opened);
        ASSERT_EQ(recorder.Sites(), c.sites);
        EXPECT_EQ(recorder.Messages().back().text, wxString::FromUTF8(c.notesText));
        EXPECT_EQ(CountBackups(KundeDir(c.kunde), "Setup.xml"), c.setup.empty() ? 0 : 1);
        EXPECT_EQ(CountBackups(KundeDir(c.kunde), "Notes.log"), 1);
        EXPECT_EQ(m_Session.GetKunde(), c.kunde);
        EXPECT_EQ(m_Session.GetNotizen().GetAnzNotizen(), c.anzNotizen);
        // The damaged files stay until the next store replaces them.
        EXPECT_EQ(ReadFileBytes(NotesFile(c.kunde)), c.notes);
        if (!c.setup.empty()) {
            EXPECT_EQ(ReadFileBytes(SetupFile(c.kunde)), c.setup);
        }
    }
}

// A Setup.xml or a Notes.log of a newer format: at start-up the user may choose another
// customer; later the opening stops. The newer file is never written.
TEST_F(KundeSessionTest, NewerFileOffersAnotherCustomerOnlyAtStart)
{
    const struct
    {
        const char* file;
        std::string bytes;
        const char* askSite;
        const char* stopSite;
    } files[] = {
        {"Setup.xml", kNeuerSetup, "1.010", "1.011"},
        {"Notes.log", NewerNotes(), "1.154", "1.155"},
    };
    MakeKunde("Neu");
    MakeKunde("K2");
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        ASSERT_TRUE(WriteFileBytes(KundeDir("Neu") + "/" + f.file, f.bytes));
        // At start-up no customer is open yet.
        CKundeSession session(m_Ui);
        {
            TRecorder recorder(m_Ui);
            recorder.Answer(wxNO);
            // At start-up, No gives up the opening, takes no lock and leaves no lock object.
            EXPECT_EQ(session.Open(Data(), "Neu", true), EKundeOpen::GivenUp);
            EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{f.askSite}));
            EXPECT_FALSE(Locked("Neu"));
            EXPECT_EQ(session.GetLckKunde(), nullptr);
        }
        {
            TRecorder recorder(m_Ui);
            recorder.Answer(wxYES);
            m_Ui.m_Asked.clear();
            m_Ui.Choose(std::nullopt);
            // Yes opens the choice dialog with the data folder and "Neu"; a cancelled choice gives
            // Cancelled and still no lock.
            EXPECT_EQ(session.Open(Data(), "Neu", true), EKundeOpen::Cancelled);
            EXPECT_EQ(m_Ui.m_Asked, (std::vector<std::pair<wxString, wxString>>{{Data(), "Neu"}}));
            EXPECT_FALSE(Locked("Neu"));
        }
        {
            // The newer customer chosen again is asked about again.
            TRecorder recorder(m_Ui);
            // Two Yes answers: choosing "Neu" again repeats the same question, and the second
            // choice, "K2", opens and locks.
            recorder.Answer(wxYES).Answer(wxYES);
            m_Ui.Choose(wxString("Neu"));
            m_Ui.Choose(wxString("K2"));
            ASSERT_EQ(session.Open(Data(), "Neu", true), EKundeOpen::Opened);
            EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{f.askSite, f.askSite}));
            EXPECT_EQ(session.GetKunde(), "K2");
            EXPECT_FALSE(Locked("Neu"));
            EXPECT_TRUE(Locked("K2"));
        }
        {
            // Later the same file stops the opening; the open customer stays.
            TRecorder recorder(m_Ui);
            recorder.Answer(wxOK);
            // Without the start-up flag, the same file only gives a stop message (answered OK); K2
            // stays open and locked.
            EXPECT_EQ(session.Open(Data(), "Neu", false), EKundeOpen::GivenUp);
            EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{f.stopSite}));
            EXPECT_EQ(session.GetKunde(), "K2");
            EXPECT_TRUE(Locked("K2"));
            EXPECT_FALSE(Locked("Neu"));
        }
        EXPECT_EQ(ReadFileBytes(KundeDir("Neu") + "/" + f.file), f.bytes);
        // Removing the newer file lets the next iteration test the other file alone.
        ASSERT_EQ(std::remove((KundeDir("Neu") + "/" + f.file).fn_str()), 0);
    }
}

// The new customer starts from defaults, not from the open customer's values. Its Setup.xml is
// written at once under its lock, while the empty notes are not written. The old customer's lock
// is released.
TEST_F(KundeSessionTest, NewCustomerStartsFromTheDefaultsStoredAtOnceUnderItsLock)
{
    MakeKunde("Alt");
    OpenQuietly("Alt");
    m_Session.GetCfgKunde().SetupData.Logger = 163;
    m_Session.GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    // The name dialog makes the folder.
    MakeKunde("Frisch");
    TRecorder recorder(m_Ui);
    ASSERT_EQ(m_Session.OpenNew(Data(), "Frisch", false, "Alt"), EKundeOpen::Opened);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_Session.GetKunde(), "Frisch");
    EXPECT_TRUE(m_Session.IsWriteable());
    // Setup.xml exists, since LoggerIn's Load must succeed, and it holds the default rather than
    // 163.
    EXPECT_NE(LoggerIn(SetupFile("Frisch")), 163);
    EXPECT_EQ(m_Session.GetNotizen().GetAnzNotizen(), 0u);
    EXPECT_FALSE(wxFileName::FileExists(NotesFile("Frisch")));
    EXPECT_TRUE(Locked("Frisch"));
    EXPECT_FALSE(Locked("Alt"));
    // The store after it needs no question: the first one was ours.
    EXPECT_EQ(m_Session.Store(), EKundeStore::Stored);
}

TEST_F(KundeSessionTest, NewCustomerTakesAnotherOnesSetupOverUnlessItCannotBeRead)
{
    MakeKunde("Alt");
    MakeKunde("Vorlage");
    MakeKunde("Gross");
    CConfigKunde quelle;
    quelle.SetupData.Logger = 163;
    ASSERT_TRUE(quelle.StoreAs(SetupFile("Vorlage")));
    const std::string vorlage = ReadFileBytes(SetupFile("Vorlage"));
    // One byte over kMaxCfgFileBytes, so the template is refused for its size.
    ASSERT_TRUE(WriteFileBytes(SetupFile("Gross"), std::string(kMaxCfgFileBytes + 1, ' ')));
    const struct
    {
        const char* kunde;
        const char* copyFrom;
        std::vector<wxString> sites;
        bool bCopied;
    } cases[] = {
        {"Kopie", "Vorlage", {}, true},
        {"Zu gross", "Gross", {"1.016"}, false},
        {"Ohne Quelle", "Fehlt", {"1.016"}, false},
    };
    OpenQuietly("Alt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        MakeKunde(c.kunde);
        TRecorder recorder(m_Ui);
        recorder.Answer(wxOK);
        // A template that is too large or missing raises a message (answered OK) and the customer
        // opens with defaults. A readable template is copied byte for byte.
        ASSERT_EQ(m_Session.OpenNew(Data(), c.kunde, true, c.copyFrom), EKundeOpen::Opened);
        EXPECT_EQ(recorder.Sites(), c.sites);
        EXPECT_EQ(m_Session.GetKunde(), c.kunde);
        EXPECT_TRUE(Locked(c.kunde));
        EXPECT_EQ(m_Session.GetCfgKunde().SetupData.Logger == 163, c.bCopied);
        EXPECT_EQ(LoggerIn(SetupFile(c.kunde)) == 163, c.bCopied);
        if (c.bCopied) {
            EXPECT_EQ(ReadFileBytes(SetupFile(c.kunde)), vorlage);
        }
    }
}

TEST_F(KundeSessionTest, NewCustomerThatCannotBeStoredOrLockedKeepsTheOldOne)
{
    MakeKunde("Alt");
    MakeKunde("Gesperrt");
    OpenQuietly("Alt");
    m_Session.GetCfgKunde().SetupData.Logger = 163;
    m_Session.GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    THelperProcess other;
    ASSERT_TRUE(other.Lock(SetupFile("Gesperrt"), "Kollege").StartsWith("0"));
    const struct
    {
        const char* kunde;
        bool bFull; // no whole file can be written, as on a full disk
        int answer;
        EKundeOpen result;
        const char* site;
    } cases[] = {
        {"Zu", true, wxCANCEL, EKundeOpen::Cancelled, "1.013"},
        {"Gesperrt", false, wxCANCEL, EKundeOpen::LockRefused, "1.138"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        MakeKunde(c.kunde);
        // The fault guard lives only for this iteration; with bFull, every create step fails, as
        // on a full disk.
        std::unique_ptr<TAtomicFaultGuard> full;
        if (c.bFull)
            full = std::make_unique<TAtomicFaultGuard>(EAtomicStep::Create);
        TRecorder recorder(m_Ui);
        recorder.Answer(c.answer);
        // A failed first store (Cancel) or a refused lock must leave the old customer untouched,
        // including its unsaved note and its lock, and write no Setup.xml for the new one.
        EXPECT_EQ(m_Session.OpenNew(Data(), c.kunde, false, ""), c.result);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(m_Session.GetKunde(), "Alt");
        EXPECT_EQ(m_Session.GetCfgKunde().SetupData.Logger, 163);
        EXPECT_EQ(m_Session.GetNotizen().GetAnzNotizen(), 1u);
        EXPECT_TRUE(m_Session.GetNotizen().IsModified());
        EXPECT_TRUE(Locked("Alt"));
        EXPECT_FALSE(wxFileName::FileExists(SetupFile(c.kunde)));
    }
    // The cancelled "Zu" keeps no lock file behind.
    EXPECT_FALSE(Locked("Zu"));
    // Going on after the failed first store opens the new customer all the same.
    {
        // Answering OK to the failed first store opens "Zu" anyway under its lock and releases
        // "Alt".
        TAtomicFaultGuard full(EAtomicStep::Create);
        TRecorder recorder(m_Ui);
        recorder.Answer(wxOK);
        EXPECT_EQ(m_Session.OpenNew(Data(), "Zu", false, ""), EKundeOpen::Opened);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.013"}));
    }
    EXPECT_EQ(m_Session.GetKunde(), "Zu");
    EXPECT_TRUE(Locked("Zu"));
    EXPECT_FALSE(Locked("Alt"));
}

// Failed writes: each told once, with the user's choice to go on or to stop.
TEST_F(KundeSessionTest, FailedWritesAreToldAndTheUserChooses)
{
    const struct
    {
        const char* name;
        int failingCreate; // 1 Setup.xml, 2 Notes.log, 0 both
        std::vector<int> answers;
        std::vector<wxString> sites;
        EKundeStore result;
    } cases[] = {
        {"setup, cancel", 1, {wxCANCEL}, {"1.013"}, EKundeStore::Cancelled},
        {"setup, go on", 1, {wxOK}, {"1.013"}, EKundeStore::Failed},
        {"both, go on", 0, {wxOK, wxOK}, {"1.013", "1.157"}, EKundeStore::Failed},
        {"both, go on, cancel", 0, {wxOK, wxCANCEL}, {"1.013", "1.157"}, EKundeStore::Cancelled},
        {"notes, go on", 2, {wxOK}, {"1.157"}, EKundeStore::Failed},
        {"notes, cancel", 2, {wxCANCEL}, {"1.157"}, EKundeStore::Cancelled},
    };
    MakeKunde("K1");
    OpenQuietly("K1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A note is added each iteration so that the notes are modified and Notes.log is written
        // as well.
        m_Session.GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
        int creates = 0;
        // Creates are counted in the order Setup.xml, then Notes.log. With 0 every create fails,
        // and the short circuit skips the count. With 2, the first create makes creates 1 and
        // passes; the second makes it 2 and fails.
        TAtomicFaultGuard fault([&creates, &c](EAtomicStep step) {
            return step == EAtomicStep::Create && (c.failingCreate == 0 || ++creates == c.failingCreate);
        });
        TRecorder recorder(m_Ui);
        for (const int answer : c.answers)
            recorder.Answer(answer);
        EXPECT_EQ(m_Session.Store(), c.result);
        ASSERT_EQ(recorder.Sites(), c.sites);
        // The first message offers OK and Cancel, with Cancel as the default.
        EXPECT_EQ(recorder.Messages()[0].style, wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION);
    }
}

// Yes to overwrite, then a failed write answered OK, gives Failed. Because nothing was written,
// the foreign file is still not accepted as the reference: the next store asks the same question
// again.
TEST_F(KundeSessionTest, FailedWriteAfterAnOverwriteTakesNoForeignChangeOver)
{
    MakeKunde("K1");
    OpenQuietly("K1");
    ASSERT_TRUE(WriteFileBytes(SetupFile("K1"), "<fremd/>"));
    {
        TAtomicFaultGuard fault(EAtomicStep::Create);
        TRecorder recorder(m_Ui);
        recorder.Answer(wxYES).Answer(wxOK);
        EXPECT_EQ(m_Session.Store(), EKundeStore::Failed);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141", "1.013"}));
    }
    TRecorder recorder(m_Ui);
    recorder.Answer(wxCANCEL);
    EXPECT_EQ(m_Session.Store(), EKundeStore::Cancelled);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141"}));
    EXPECT_EQ(ReadFileBytes(SetupFile("K1")), "<fremd/>");
}

TEST_F(KundeSessionTest, NewDataFolderOpensTheSameCustomerThereElseItsOwnData)
{
    MakeKunde("K1");
    OpenQuietly("K1");
    m_Session.GetCfgKunde().SetupData.Logger = 163;
    const wxString ohne = m_Dirs.Path("ohne");
    const wxString mit = m_Dirs.Path("mit");
    ASSERT_TRUE(MakeDirs(ohne));
    ASSERT_TRUE(MakeDirs(mit + "/Quorvan/K1"));

    TRecorder recorder(m_Ui);
    // The session stores first (163 lands in K1), then opens the new folder's own customer "" with
    // its lock file at that folder's root, releasing K1.
    ASSERT_EQ(m_Session.ChangeDatenpfad(ohne), EKundeOpen::Opened);
    EXPECT_EQ(m_Session.GetKunde(), "");
    EXPECT_EQ(m_Session.GetDatenpfad(), ohne);
    EXPECT_TRUE(wxFileName::FileExists(ohne + "/.~$Setup.xml.lck"));
    EXPECT_FALSE(Locked("K1"));
    EXPECT_EQ(LoggerIn(SetupFile("K1")), 163) << "stored before the change";

    // Here the current customer is "" and opens as "" again, although "mit" also holds a K1.
    ASSERT_EQ(m_Session.ChangeDatenpfad(mit), EKundeOpen::Opened);
    EXPECT_EQ(m_Session.GetKunde(), "");
    m_Session.Store();
    // Opening K1 in "mit" and then going back to the first folder keeps the customer name K1
    // there, releasing the lock in "mit".
    ASSERT_EQ(m_Session.Open(mit, "K1", false), EKundeOpen::Opened);
    ASSERT_EQ(m_Session.ChangeDatenpfad(Data()), EKundeOpen::Opened);
    EXPECT_EQ(m_Session.GetKunde(), "K1");
    EXPECT_TRUE(Locked("K1"));
    EXPECT_FALSE(wxFileName::FileExists(mit + "/Quorvan/K1/.~$Setup.xml.lck"));

    // The folder already open, written another way: no change, and the lock still holds.
    ASSERT_EQ(m_Session.ChangeDatenpfad(Data() + "/"), EKundeOpen::Opened);
    EXPECT_EQ(m_Session.GetKunde(), "K1");
    EXPECT_TRUE(Locked("K1"));
    EXPECT_TRUE(recorder.Sites().empty());
}

// Cancel on the foreign-change question stops the store and, with it, the folder change; the old
// folder and lock stay, and no lock is made in the new folder.
TEST_F(KundeSessionTest, NewDataFolderIsRefusedWhenTheStoreIsCancelled)
{
    MakeKunde("K1");
    OpenQuietly("K1");
    ASSERT_TRUE(WriteFileBytes(SetupFile("K1"), "<fremd/>"));
    const wxString neu = m_Dirs.Path("neu");
    ASSERT_TRUE(MakeDirs(neu));
    TRecorder recorder(m_Ui);
    recorder.Answer(wxCANCEL);
    EXPECT_EQ(m_Session.ChangeDatenpfad(neu), EKundeOpen::Cancelled);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141"}));
    EXPECT_EQ(m_Session.GetDatenpfad(), Data());
    EXPECT_TRUE(Locked("K1"));
    EXPECT_FALSE(wxFileName::FileExists(neu + "/.~$Setup.xml.lck"));
}

TEST(KundeSession, SameDataFolder)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/d/daten", "/d/daten", true},
        {"/d/daten", "/d/daten/", true},
        {"/d/daten", "/d/daten2", false},
        {"/d/daten", "/d", false},
    };
    // A trailing slash counts as the same folder; a longer name sharing the prefix, or the parent
    // folder, does not.
    for (const auto& c : cases)
        EXPECT_EQ(CKundeSession::IsSameDatenpfad(c.a, c.b), c.same) << c.a << " " << c.b;
}

} // namespace
