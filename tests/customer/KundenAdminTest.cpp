// Creating, renaming and deleting customer folders, and the settings that follow a customer's name.

#include "customer/KundenAdmin.h"

#include "customer/Kunden.h"

#include "logfile/KundeDirs.h"
#include "support/TempDirs.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KundenAdminTest : public CTempDirTest
{
protected:
    // Each test starts with an empty customers folder below the data directory.
    void SetUp() override { ASSERT_TRUE(MakeDirs(GetKundenDir(Data()))); }
    wxString Data() const { return m_Dirs.Data(); }
    wxString Dir(const wxString& kunde) const { return GetKundeDir(Data(), kunde); }
};

// Turns a list of literals into a wxArrayString, so the table rows below can state autostart lists
// inline.
wxArrayString Arr(std::initializer_list<const char*> items)
{
    wxArrayString out;
    for (const char* s : items)
        out.Add(s);
    return out;
}

} // namespace

// Each case starts from a customers folder holding "Maier", changes it, and creates `name`.
TEST(KundenAdminCreate, MakesOneEmptyFolderOrSaysWhyNot)
{
    using TPrepare = std::function<void(const wxString& kunden)>;
    // Leaves the customers folder as set up, holding only one customer folder.
    const TPrepare nothing = [](const wxString&) {};
    // Removes the customers folder with its content. Creating a customer must then still succeed
    // by making the missing parent folder too.
    const TPrepare noKundenDir = [](const wxString& kunden) {
        ASSERT_TRUE(wxFileName::Rmdir(kunden, wxPATH_RMDIR_RECURSIVE));
    };
    struct TCase
    {
        const char* what;
        const char* name; // UTF-8
        TPrepare prepare;
        int result;
    };
    // The results cover five cases: a missing customers folder is made, and names that are empty,
    // start with a blank, contain a separator or are ".." are invalid. A name taken in another
    // letter case already exists, a file of that name gives an error, and a file in place of the
    // customers folder counts as a missing write right.
    const TCase cases[] = {
        {"new customer", "Berger", nothing, KUNDE_NEU_OK},
        {"umlaut and blank", "M\xC3\xBCller 2", nothing, KUNDE_NEU_OK},
        {"customers folder missing", "Berger", noKundenDir, KUNDE_NEU_OK},
        {"empty name", "", nothing, KUNDE_NEU_NAME_UNGUELTIG},
        {"leading blank", " Neu", nothing, KUNDE_NEU_NAME_UNGUELTIG},
        {"separator", "a/b", nothing, KUNDE_NEU_NAME_UNGUELTIG},
        {"parent folder", "..", nothing, KUNDE_NEU_NAME_UNGUELTIG},
        {"taken in other letter case", "MAIER", nothing, KUNDE_NEU_EXISTIERT},
        // The customers folder is fine; only the name is taken by a file.
        {"file of that name", "Datei",
         [](const wxString& kunden) { ASSERT_TRUE(WriteFileBytes(kunden + "/Datei", "x")); },
         KUNDE_NEU_FEHLER},
        {"file in place of the customers folder", "Berger",
         [&](const wxString& kunden) {
             // noKundenDir is captured by reference. It lives in the same scope as the table, so
             // it is still valid while the loop runs.
             noKundenDir(kunden);
             ASSERT_TRUE(WriteFileBytes(kunden, "x"));
         },
         KUNDE_NEU_KEIN_SCHREIBRECHT},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own temporary directories, so no case sees another's folders.
        TTempDirs dirs;
        const wxString data = dirs.Data();
        ASSERT_TRUE(MakeDirs(GetKundeDir(data, "Maier")));
        c.prepare(GetKundenDir(data));
        // The customer list before the call is compared with the list after it. A failing call
        // must leave it unchanged, and a successful one must add exactly one empty folder.
        const wxArrayString before = CKundenList(data).GetKunden();
        const wxString name = wxString::FromUTF8(c.name);

        EXPECT_EQ(CreateKundeDir(data, name), c.result);
        const wxArrayString after = CKundenList(data).GetKunden();
        if (c.result != KUNDE_NEU_OK) {
            EXPECT_EQ(after, before) << "nothing made";
            continue;
        }
        EXPECT_EQ(after.size(), before.size() + 1);
        ASSERT_TRUE(wxDirExists(GetKundeDir(data, name)));
        wxDir dir(GetKundeDir(data, name));
        EXPECT_FALSE(dir.HasFiles() || dir.HasSubDirs()) << "the new folder is empty";
    }
}

// Without the right to write into the customers folder nothing can be made, and the result
// says so.
TEST_F(KundenAdminTest, CreateInAReadOnlyCustomersFolderNamesTheMissingRight)
{
    // The directories above are opened to everyone so that a run without root can reach the
    // customers folder. That folder is then set to 0555, readable and enterable but not writable.
    for (const wxString& dir : {m_Dirs.Root(), Data()}) {
        ASSERT_EQ(::chmod(dir.fn_str(), 0777), 0) << dir;
    }
    ASSERT_EQ(::chmod(GetKundenDir(Data()).fn_str(), 0555), 0);
    const wxString data = Data();
    // The call runs through RunWithoutRoot, because root ignores the mode bits and would create
    // the folder anyway.
    EXPECT_EQ(RunWithoutRoot([&data] { return CreateKundeDir(data, "Berger"); }),
              KUNDE_NEU_KEIN_SCHREIBRECHT);
    EXPECT_FALSE(wxFileName::Exists(Dir("Berger")));
    ::chmod(GetKundenDir(Data()).fn_str(), 0755);
}

TEST_F(KundenAdminTest, DeleteRemovesEverythingInsideButFollowsNoLink)
{
    ASSERT_TRUE(MakeDirs(Dir("Maier") + "/LogX/2010"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/LogX/2010/D2010-03-15.log", "x"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/.hidden", "x"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/Setup.xml", "x"));
    // Links out of the folder: their targets must survive.
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("outside")));
    ASSERT_TRUE(WriteFileBytes(m_Dirs.Path("outside/keep.txt"), "keep"));
    // One link points to a folder outside and one to a file outside. The deletion must remove the
    // links themselves while the targets stay.
    ASSERT_EQ(symlink(m_Dirs.Path("outside").fn_str(), (Dir("Maier") + "/linkdir").fn_str()), 0);
    ASSERT_EQ(symlink(m_Dirs.Path("outside/keep.txt").fn_str(), (Dir("Maier") + "/linkfile").fn_str()), 0);
    ASSERT_TRUE(MakeDirs(Dir("Huber")));

    EXPECT_TRUE(DeleteKundeDir(Data(), "Maier"));
    // wxFILE_EXISTS_NO_FOLLOW checks the path itself, so even a link left dangling would count as
    // still existing.
    EXPECT_FALSE(wxFileName::Exists(Dir("Maier"), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(ReadFileBytes(m_Dirs.Path("outside/keep.txt")), "keep");
    EXPECT_TRUE(wxFileName::DirExists(Dir("Huber")));
}

// A folder that cannot be removed completely is reported as a failure, although part of its
// content is gone already.
TEST_F(KundenAdminTest, DeleteThatLeavesSomethingBehindFails)
{
    ASSERT_TRUE(MakeDirs(Dir("Maier") + "/fest"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/Setup.xml", "x"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/fest/bleibt.log", "x"));
    // Everything on the way is open to others; only the sub-folder refuses deletions.
    for (const wxString& dir : {m_Dirs.Root(), Data(), GetKundenDir(Data()), Dir("Maier")}) {
        ASSERT_EQ(::chmod(dir.fn_str(), 0777), 0) << dir;
    }
    // Mode 0555 on the sub-folder keeps its entries from being removed. Setup.xml, which lies
    // directly in the writable customer folder, can still go.
    ASSERT_EQ(::chmod((Dir("Maier") + "/fest").fn_str(), 0555), 0);
    const wxString data = Data();
    // The bool result is turned into 1 or 0 so it can pass through RunWithoutRoot's int result.
    EXPECT_EQ(RunWithoutRoot([&data] { return DeleteKundeDir(data, "Maier") ? 1 : 0; }), 0);
    EXPECT_TRUE(wxFileName::DirExists(Dir("Maier")));
    EXPECT_FALSE(wxFileName::Exists(Dir("Maier") + "/Setup.xml"));
    EXPECT_EQ(ReadFileBytes(Dir("Maier") + "/fest/bleibt.log"), "x");
    ::chmod((Dir("Maier") + "/fest").fn_str(), 0755);
}

TEST_F(KundenAdminTest, NamesThatAreNoCustomerFolderAreRefused)
{
    // A file in the data directory itself must survive every refused name, which shows that no
    // name reaches outside the customers folder.
    ASSERT_TRUE(WriteFileBytes(Data() + "/Setup.xml", "own"));
    ASSERT_TRUE(MakeDirs(Dir("Maier")));
    // Each name is refused as a customer to delete, as the new name of a rename and as the folder
    // to rename.
    for (const char* name : {"", ".", "..", "../Quorvan", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DeleteKundeDir(Data(), name));
        EXPECT_FALSE(RenameKundeDir(Data(), "Maier", name));
        EXPECT_FALSE(RenameKundeDir(Data(), name, "Neu"));
    }
    EXPECT_EQ(ReadFileBytes(Data() + "/Setup.xml"), "own");
    EXPECT_TRUE(wxFileName::DirExists(Dir("Maier")));
    EXPECT_FALSE(wxFileName::DirExists(Dir("Neu")));
}

TEST_F(KundenAdminTest, RenameMovesTheFolderButNeverOntoAnotherCustomer)
{
    ASSERT_TRUE(MakeDirs(Dir("Maier") + "/LogX"));
    ASSERT_TRUE(WriteFileBytes(Dir("Maier") + "/Setup.xml", "setup"));
    ASSERT_TRUE(MakeDirs(Dir("Leer")));

    // An existing target folder, even an empty one, refuses the rename and leaves the source and
    // its content where they were.
    EXPECT_FALSE(RenameKundeDir(Data(), "Maier", "Leer"));
    EXPECT_EQ(ReadFileBytes(Dir("Maier") + "/Setup.xml"), "setup");

    EXPECT_TRUE(RenameKundeDir(Data(), "Maier", "Berger"));
    EXPECT_FALSE(wxFileName::DirExists(Dir("Maier")));
    EXPECT_EQ(ReadFileBytes(Dir("Berger") + "/Setup.xml"), "setup");
    EXPECT_TRUE(wxFileName::DirExists(Dir("Berger") + "/LogX"));

    // Renaming a customer whose folder does not exist fails.
    EXPECT_FALSE(RenameKundeDir(Data(), "Fehlt", "Neu"));
}

TEST(KundenAdminCfg, SettingsFollowARenameOrDeletion)
{
    // Each row states the action, the customer and the new name, then the copy source and
    // autostart list before and the expected copy flag, copy source and list after.
    struct TCase
    {
        const char* name;
        bool bDelete;
        const char* kunde;
        const char* neu;
        const char* copyBefore;
        wxArrayString listBefore;
        bool copySetupAfter;
        const char* copyAfter;
        wxArrayString listAfter;
    };
    // The "keeps case" rows show that only exact-case matches change the settings. In "rename
    // autostart entry", one of the two equal entries is renamed and the result is expected in
    // sorted order.
    const TCase cases[] = {
        {"rename copy source", false, "Maier", "Berger", "Maier", Arr({}), true, "Berger", Arr({})},
        {"rename keeps case", false, "Maier", "Berger", "maier", Arr({"maier"}), true, "maier",
         Arr({"maier"})},
        {"rename autostart entry", false, "Maier", "Abel", "", Arr({"", "Huber", "Maier", "Maier"}), true, "",
         Arr({"", "Abel", "Huber", "Maier"})},
        {"delete copy source", true, "Maier", "", "Maier", Arr({"Huber"}), false, "", Arr({"Huber"})},
        {"delete keeps case", true, "Maier", "", "maier", Arr({"maier"}), true, "maier", Arr({"maier"})},
        {"delete autostart entry", true, "Maier", "", "Huber", Arr({"Huber", "Maier", "Zeller"}), true,
         "Huber", Arr({"Huber", "Zeller"})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TKundenVerwaltung kv;
        kv.Aktuell = "Huber";
        kv.bCopySetup = true;
        kv.CopyKunde = c.copyBefore;
        TAutostartCfgData autostart;
        for (const wxString& k : c.listBefore)
            autostart.Kunden.Add(k);
        if (c.bDelete)
            DeleteKundeInCfg(kv, autostart, c.kunde);
        else
            RenameKundeInCfg(kv, autostart, c.kunde, c.neu);
        // Aktuell is set to a customer that no row renames or deletes, and it must stay as it is.
        EXPECT_EQ(kv.Aktuell, "Huber");
        EXPECT_EQ(kv.bCopySetup, c.copySetupAfter);
        EXPECT_EQ(kv.CopyKunde, c.copyAfter);
        ASSERT_EQ(autostart.Kunden.size(), c.listAfter.size());
        for (size_t i = 0; i < c.listAfter.size(); ++i)
            EXPECT_EQ(autostart.Kunden[i], c.listAfter[i]) << i;
    }
}
