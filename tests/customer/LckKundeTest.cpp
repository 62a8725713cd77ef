// The customer lock between two running programs, with the user's choices scripted through the
// message recorder.

#include "customer/LckKunde.h"
#include "HelperProcess.h"
#include "customer/FileLock.h"
#include "support/AssertCatcher.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "support/TestCatalog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tail appended to the holder text when reading without saving is offered, as the message at
// 1.138 shows.
const wxString kReadOnlyTail =
    wxString::FromUTF8("\n\nDer Kunde kann schreibgesch\xC3\xBCtzt ge\xC3\xB6"
                       "ffnet werden.\n\xC3\x84nderungen werden nicht gespeichert.");

// Every test starts with a Maier folder and the current login name, which appears in the owner
// texts of locks taken by this process.
class CLckKundeTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(KundeDir("Maier")));
        m_Login = GetLoginName();
    }
    wxString KundeDir(const wxString& name) const
    {
        // An empty name stands for the own data, which sits directly in the data folder rather
        // than under the customers folder.
        return name.empty() ? m_Dirs.Data() : m_Dirs.Data() + "/Quorvan/" + name;
    }
    // The file the lock is taken on, as the path of GetFileLock shows.
    wxString Setup(const wxString& name) const { return KundeDir(name) + "/Setup.xml"; }

    wxString m_Login;
};

} // namespace

TEST_F(CLckKundeTest, FreeCustomerIsWriteableAndReleasedOnDestruction)
{
    {
        CLckKunde kunde;
        // Without a lock the customer is not writeable.
        EXPECT_FALSE(kunde.IsWriteable());
        ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", false));
        EXPECT_TRUE(kunde.IsWriteable());
        EXPECT_TRUE(kunde.IsDirReadable());
        EXPECT_EQ("Maier", kunde.GetKunde());
        EXPECT_EQ(m_Dirs.Data(), kunde.GetDatenpfad());
        ASSERT_NE(nullptr, kunde.GetFileLock());
        EXPECT_EQ(Setup("Maier"), kunde.GetFileLock()->GetFileName().GetFullPath());
        EXPECT_EQ(m_Login, kunde.GetFileLock()->GetLockOwner());
        EXPECT_TRUE(kunde.Validate());
    }
    THelperProcess other;
    // Replies are read the same way throughout this file: lock result, readable-folder flag, error
    // text. The trailing 0 asks for a lock that is not an autostart run. Here the other process
    // gets the lock, so the destructor released it.
    EXPECT_EQ("1\t1\t", other.Send("klock\t" + m_Dirs.Data() + "\tMaier\t0")) << "released by the destructor";
}

TEST_F(CLckKundeTest, HeldByAnotherProgramOffersReadOnly)
{
    THelperProcess other;
    // The other process now holds the lock as "anna", so Lock fails even though the folder is
    // readable.
    ASSERT_EQ("0\tanna", other.Lock(Setup("Maier"), "anna"));

    CLckKunde kunde;
    EXPECT_FALSE(kunde.Lock(m_Dirs.Data(), "Maier", false));
    EXPECT_FALSE(kunde.IsWriteable());
    EXPECT_TRUE(kunde.IsDirReadable());
    const wxString first = "Kunde 'Maier' ist zum Bearbeiten durch 'anna' gesperrt.";
    EXPECT_EQ(first, kunde.GetLockErrTxt());

    const struct
    {
        int answer;
        bool readOnly;
    } cases[] = {{wxOK, true}, {wxCANCEL, false}};
    for (const auto& c : cases) {
        TMsgRecorder rec;
        rec.Answer(c.answer);
        EXPECT_EQ(c.readOnly, kunde.ShowMessageLockErr(nullptr, true));
        ASSERT_EQ(1u, rec.Messages().size());
        const TMsgRequest& m = rec.Messages()[0];
        EXPECT_EQ("1.138", m.site);
        EXPECT_EQ(first + kReadOnlyTail, m.text);
        // OK and Cancel relabelled, OK the default; no icon flag at all.
        EXPECT_EQ(wxOK | wxCANCEL | wxOK_DEFAULT, m.style);
        EXPECT_EQ(wxString::FromUTF8("Schreibgesch\xC3\xBCtzt"), m.okLabel);
        EXPECT_EQ("Abbrechen", m.cancelLabel);
        EXPECT_TRUE(m.yesLabel.empty() && m.noLabel.empty());
    }

    // Without the offer only the reason is shown.
    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_FALSE(kunde.ShowMessageLockErr(nullptr, false));
    ASSERT_EQ(1u, rec.Messages().size());
    EXPECT_EQ("1.139", rec.Messages()[0].site);
    EXPECT_EQ(first, rec.Messages()[0].text);
    EXPECT_EQ(wxOK | wxICON_EXCLAMATION, rec.Messages()[0].style);
}

// Three holder texts: a named owner; an empty lock file, which gives a general wording; and an
// autostart lock of the own data, shown as 'eigene Daten' with the login and the autostart mark.
TEST_F(CLckKundeTest, HolderTexts)
{
    const struct
    {
        const char* what;
        wxString kunde;
        wxString owner; // empty: the helper's CLckKunde locks as an autostart run
        wxString text;
    } cases[] = {
        {"named holder", "Maier", "anna", "Kunde 'Maier' ist zum Bearbeiten durch 'anna' gesperrt."},
        {"holder without a text", "Maier", "\x01",
         "Kunde 'Maier' ist zum Bearbeiten durch einen anderen Benutzer gesperrt."},
        {"own data held by an autostart run", "", "",
         "Kunde 'eigene Daten' ist zum Bearbeiten durch '" + GetLoginName() + " (Autostart)' gesperrt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        THelperProcess other;
        if (c.owner.empty()) {
            ASSERT_EQ("1\t1\t", other.Send("klock\t" + m_Dirs.Data() + "\t" + c.kunde + "\t1"));
        } else {
            ASSERT_TRUE(other.Lock(Setup(c.kunde), c.owner).StartsWith("0\t"));
            // This owner value only marks the case. The lock is taken with it and the lock file is
            // then cut to zero length.
            if (c.owner == "\x01") {
                // An empty lock file: the holder wrote no text.
                ASSERT_EQ(0, ::truncate((KundeDir(c.kunde) + "/.~$Setup.xml.lck").fn_str(), 0));
            }
        }
        CLckKunde kunde;
        EXPECT_FALSE(kunde.Lock(m_Dirs.Data(), c.kunde, false));
        EXPECT_EQ(c.text, kunde.GetLockErrTxt());
    }
}

TEST_F(CLckKundeTest, AutostartMarksTheOwnerText)
{
    CLckKunde kunde;
    // The last argument marks an autostart run: the owner written is the login plus "
    // (Autostart)", and the other process reads that back in its text.
    ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", true));
    EXPECT_EQ(m_Login + " (Autostart)", kunde.GetFileLock()->GetLockOwner());
    THelperProcess other;
    EXPECT_EQ("0\t1\tKunde 'Maier' ist zum Bearbeiten durch '" + m_Login + " (Autostart)' gesperrt.",
              other.Send("klock\t" + m_Dirs.Data() + "\tMaier\t0"));
}

TEST_F(CLckKundeTest, TextsAreTranslatedBeforeTheyAreFilled)
{
    // A translation may put the names in another order.
    TScopedTestCatalog catalog({
        {"Kunde '%1$s' ist zum Bearbeiten durch '%2$s' gesperrt.", "'%2$s' is editing customer '%1$s'."},
        {"eigene Daten", "own data"},
        {"Autostart", "auto run"},
    });
    // The catalog gives the text with numbered placeholders in swapped order, so it must be
    // translated before the names are filled in.
    ASSERT_TRUE(catalog.IsOk());
    THelperProcess other;
    ASSERT_EQ("1\t1\t", other.Send("klock\t" + m_Dirs.Data() + "\t\t1"));
    CLckKunde kunde;
    EXPECT_FALSE(kunde.Lock(m_Dirs.Data(), "", false));
    // The holder's mark was made in the other program, without this catalog.
    EXPECT_EQ("'" + m_Login + " (Autostart)' is editing customer 'own data'.", kunde.GetLockErrTxt());

    CLckKunde autostart;
    ASSERT_TRUE(autostart.Lock(m_Dirs.Data(), "Maier", true));
    // The mark made by this process uses the catalog, unlike the holder's mark read from the other
    // program.
    EXPECT_EQ(m_Login + " (auto run)", autostart.GetFileLock()->GetLockOwner());
}

// A missing folder is a folder error with no read-only offer: even when the offer is asked for,
// the plain message at 1.139 appears and the result is false.
TEST_F(CLckKundeTest, MissingFolderIsAFolderErrorWithoutOffer)
{
    CLckKunde kunde;
    EXPECT_FALSE(kunde.Lock(m_Dirs.Data(), "Nobody", false));
    EXPECT_FALSE(kunde.IsDirReadable());
    const wxString text = "Fehler beim Zugriff auf das Verzeichnis '" + KundeDir("Nobody") +
                          "'.\nLese- und Schreibzugriff erforderlich.";
    EXPECT_EQ(text, kunde.GetLockErrTxt());

    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_FALSE(kunde.ShowMessageLockErr(nullptr, true));
    EXPECT_EQ(std::vector<wxString>{"1.139"}, rec.Sites());
    EXPECT_EQ(text, rec.Messages()[0].text);
}

TEST_F(CLckKundeTest, NamesThatWouldLeaveTheCustomersFolderAreNeverLocked)
{
    // The data folder passed is itself a customer folder, so ".." would reach real folders. The
    // checks after the loop find no lock file and no nested customers folder.
    for (const wxString name : {"..", ".", "a/b", "../Maier", "a\\b"}) {
        SCOPED_TRACE(name.utf8_str());
        CLckKunde kunde;
        EXPECT_FALSE(kunde.Lock(m_Dirs.Data() + "/Quorvan/Maier", name, false));
        EXPECT_FALSE(kunde.IsDirReadable());
        EXPECT_TRUE(kunde.GetLockErrTxt().StartsWith("Fehler beim Zugriff auf das Verzeichnis"));
    }
    struct stat st;
    EXPECT_NE(0, ::lstat((m_Dirs.Data() + "/Quorvan/.~$Setup.xml.lck").fn_str(), &st));
    EXPECT_NE(0, ::lstat((m_Dirs.Data() + "/Quorvan/Maier/Quorvan").fn_str(), &st));
    EXPECT_NE(0, ::lstat((KundeDir("Maier") + "/.~$Setup.xml.lck").fn_str(), &st));
}

// The helper runs as an unprivileged user so that the mode bits apply. With 0555 the folder is
// readable but not writeable, so there is a permission text and the read-only offer remains.
TEST_F(CLckKundeTest, FolderWithoutWritePermissionAsAnOrdinaryUser)
{
    OpenPathForOthers(KundeDir("Maier"));
    ASSERT_EQ(0, ::chmod(KundeDir("Maier").fn_str(), 0555));
    THelperProcess user(UnprivilegedUid());
    EXPECT_EQ("0\t1\tFehlende Berechtigung zum Bearbeiten des Kunden 'Maier'.",
              user.Send("klock\t" + m_Dirs.Data() + "\tMaier\t0"));
    // The kshow reply gives the message site and the result. Accepting the offer with OK gives 1.
    EXPECT_EQ("1.138\t1", user.Send(wxString::Format("kshow\t1\t%d", wxOK)));
    EXPECT_EQ("1.139\t0", user.Send(wxString::Format("kshow\t0\t%d", wxOK)));

    // Neither readable nor writeable: the folder error, no offer.
    ASSERT_EQ(0, ::chmod(KundeDir("Maier").fn_str(), 0111));
    // With 0111 the folder cannot be read, so the readable flag is 0 and the folder error comes
    // back. The line break arrives written as backslash-n in the one-line reply.
    EXPECT_EQ("0\t0\tFehler beim Zugriff auf das Verzeichnis '" + KundeDir("Maier") +
                  "'.\\nLese- und Schreibzugriff erforderlich.",
              user.Send("klock\t" + m_Dirs.Data() + "\tMaier\t0"));
    EXPECT_EQ("1.139\t0", user.Send(wxString::Format("kshow\t1\t%d", wxOK)));
}

TEST_F(CLckKundeTest, ChangedSetupBeforeAStore)
{
    const struct
    {
        int answer;
        int result;
    } cases[] = {{wxYES, CLckKunde::VALID_OVERWRITE},
                 {wxNO, CLckKunde::VALID_NOSAVE},
                 {wxCANCEL, CLckKunde::VALID_CANCEL}};
    for (const auto& c : cases) {
        // The setup file is rewritten each round, so each round starts from the same content.
        ASSERT_TRUE(WriteFileBytes(Setup("Maier"), "<a/>"));
        CLckKunde kunde;
        ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", false));
        // Somebody removed our lock file, another program locked, stored and quit.
        ASSERT_EQ(0, ::unlink((KundeDir("Maier") + "/.~$Setup.xml.lck").fn_str()));
        {
            THelperProcess other;
            ASSERT_EQ("0\tbernd", other.Lock(Setup("Maier"), "bernd"));
            ASSERT_TRUE(WriteFileBytes(Setup("Maier"), "<by other program/>"));
        }
        // Validate fails because the setup file was changed after this lock was taken.
        EXPECT_FALSE(kunde.Validate());
        TMsgRecorder rec;
        rec.Answer(c.answer);
        EXPECT_EQ(c.result, kunde.ShowMessageValidErr(nullptr));
        ASSERT_EQ(1u, rec.Messages().size());
        EXPECT_EQ("1.141", rec.Messages()[0].site);
        EXPECT_EQ(wxString::FromUTF8("Kunde 'Maier' wurde seit dem \xC3\x96"
                                     "ffnen von einem anderen Benutzer bearbeitet.\n\n"
                                     "M\xC3\xB6"
                                     "chten Sie die \xC3\x84nderungen \xC3\xBC"
                                     "berschreiben?"),
                  rec.Messages()[0].text);
        EXPECT_EQ(wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, rec.Messages()[0].style);
        EXPECT_EQ("<by other program/>", ReadFileBytes(Setup("Maier"))) << "asking changes nothing";

        if (c.result == CLckKunde::VALID_OVERWRITE) {
            // The caller stores, then remembers its own change.
            ASSERT_TRUE(WriteFileBytes(Setup("Maier"), "<ours/>"));
            // After its own store, the caller records the new modification time, so the next
            // validation passes again.
            kunde.UpdateModificationTime();
            EXPECT_TRUE(kunde.Validate());
        }
    }
}

TEST_F(CLckKundeTest, LockTakenByAnotherProgramBeforeAStore)
{
    const struct
    {
        int answer;
        int result;
    } cases[] = {{wxYES, CLckKunde::VALID_NOSAVE},
                 {wxNO, CLckKunde::VALID_CANCEL},
                 {wxCANCEL, CLckKunde::VALID_CANCEL}};
    for (const auto& c : cases) {
        CLckKunde kunde;
        ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", false));
        ASSERT_EQ(0, ::unlink((KundeDir("Maier") + "/.~$Setup.xml.lck").fn_str()));
        THelperProcess other;
        ASSERT_EQ("0\tbernd", other.Lock(Setup("Maier"), "bernd"));

        EXPECT_FALSE(kunde.Validate());
        // A failed validation keeps IsWriteable true, so callers must check Validate's result, not
        // the flag.
        EXPECT_TRUE(kunde.IsWriteable()) << "a failed validation keeps the flag";
        TMsgRecorder rec;
        rec.Answer(c.answer);
        EXPECT_EQ(c.result, kunde.ShowMessageValidErr(nullptr));
        EXPECT_EQ(std::vector<wxString>{"1.140"}, rec.Sites());
        EXPECT_EQ(wxString::FromUTF8("Kunde 'Maier' ist zum Bearbeiten durch 'bernd' gesperrt.\n\n"
                                     "M\xC3\xB6"
                                     "chten Sie Ihre \xC3\x84nderungen verwerfen um fortzufahren?"),
                  rec.Messages()[0].text);
        EXPECT_EQ(wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, rec.Messages()[0].style);
    }
}

TEST_F(CLckKundeTest, FolderGoneBeforeAStore)
{
    const struct
    {
        int answer;
        int result;
    } cases[] = {{wxYES, CLckKunde::VALID_NOSAVE},
                 {wxNO, CLckKunde::VALID_CANCEL},
                 {wxCANCEL, CLckKunde::VALID_CANCEL}};
    // The Maier folder is made again each round because the round before renamed it away.
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeDirs(KundeDir("Maier")));
        CLckKunde kunde;
        ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", false));
        ASSERT_EQ(0, ::rename(KundeDir("Maier").fn_str(), KundeDir("Moved").fn_str()));

        EXPECT_FALSE(kunde.Validate());
        TMsgRecorder rec;
        rec.Answer(c.answer);
        EXPECT_EQ(c.result, kunde.ShowMessageValidErr(nullptr));
        EXPECT_EQ(std::vector<wxString>{"1.142"}, rec.Sites());
        EXPECT_EQ(wxString::FromUTF8("Fehler beim Zugriff auf das Verzeichnis '") + KundeDir("Maier") +
                      wxString::FromUTF8("'.\n\n\xC3\x84nderungen k\xC3\xB6nnen nicht gespeichert werden.\n"
                                         "M\xC3\xB6"
                                         "chten Sie dennoch fortfahren?"),
                  rec.Messages()[0].text);
        // Unlock comes before the moved folder is removed with the shell, so the next round starts
        // with no lock and no leftover folder.
        kunde.Unlock();
        ASSERT_EQ(0, ::system(("rm -rf '" + KundeDir("Moved") + "'").utf8_str()));
    }
}

TEST_F(CLckKundeTest, RelockAfterUnlockAndLockingAnotherCustomer)
{
    ASSERT_TRUE(MakeDirs(KundeDir("Bauer")));
    CLckKunde kunde;
    ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Maier", false));
    // Locking a second customer on the same object releases the first, as the next reply shows.
    ASSERT_TRUE(kunde.Lock(m_Dirs.Data(), "Bauer", false));
    THelperProcess other;
    EXPECT_EQ("1\t1\t", other.Send("klock\t" + m_Dirs.Data() + "\tMaier\t0"))
        << "the former customer is free";
    EXPECT_EQ("0\t1\tKunde 'Bauer' ist zum Bearbeiten durch '" + m_Login + "' gesperrt.",
              other.Send("klock\t" + m_Dirs.Data() + "\tBauer\t0"));

    kunde.Unlock();
    EXPECT_EQ(nullptr, kunde.GetFileLock());
    // Unlock drops the file lock object but leaves the writeable flag as it was.
    EXPECT_TRUE(kunde.IsWriteable()) << "Unlock leaves the flags";
    EXPECT_EQ("1\t1\t", other.Send("klock\t" + m_Dirs.Data() + "\tBauer\t0"));
}

// Without a lock, each call asserts and still returns a value that blocks a store: false, an empty
// text, CANCEL. No message box is shown.
TEST(LckKundeWithoutLock, EveryCallIsAProgrammingErrorWithAHarmlessResult)
{
    CLckKunde kunde;
    bool ok = true;
    EXPECT_WX_ASSERT(ok = kunde.Validate());
    EXPECT_FALSE(ok);
    wxString text = "x";
    EXPECT_WX_ASSERT(text = kunde.GetLockErrTxt());
    EXPECT_EQ("", text);
    TMsgRecorder rec;
    EXPECT_WX_ASSERT(ok = kunde.ShowMessageLockErr(nullptr, true));
    EXPECT_FALSE(ok);
    int answer = 0;
    EXPECT_WX_ASSERT(answer = kunde.ShowMessageValidErr(nullptr));
    EXPECT_EQ(CLckKunde::VALID_CANCEL, answer);
    EXPECT_WX_ASSERT(kunde.UpdateModificationTime());
    EXPECT_TRUE(rec.Messages().empty());
}
