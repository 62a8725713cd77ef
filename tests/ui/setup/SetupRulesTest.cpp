// The setup wizard's decisions without a window: device names and ids, the criterion's choice
// entries, source texts, the labels of the names page, taking a logger's configuration, the CAN
// table of a write, the header check before names are fetched, and the merge of those names.
#include "ui/setup/SetupRules.h"

#include "comm/Logger.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Copies a wxArrayString into a std::vector so EXPECT_EQ can compare whole lists element by
// element and print both sides when they differ.
std::vector<wxString> V(const wxArrayString& a)
{
    return std::vector<wxString>(a.begin(), a.end());
}

// Builds a wxArrayString from literals in the given order, e.g. A({"1", "2"}) gives "1" then "2".
// It is used both for expected lists and for names a logger delivers.
wxArrayString A(std::initializer_list<const char*> names)
{
    wxArrayString a;
    for (const char* n : names)
        a.Add(n);
    return a;
}

// Each code in the table must give its name, the name must give the code back, and the record must
// accept the code as a device id, so the two lookups stay inverse over the whole table.
TEST(SetupRulesTest, DeviceNamesAndIdsMatchBothWays)
{
    const struct
    {
        int code;
        const char* name;
    } cases[] = {{16, "MK110"},  {32, "MK120"},  {48, "MK105"},  {64, "MK150"},  {80, "MK140"},
                 {96, "MK130"},  {112, "MK160"}, {128, "MK300"}, {132, "MK410"}, {133, "MK420"},
                 {135, "PT510"}, {136, "PT520"}, {137, "PT530"}, {139, "PT540"}, {140, "PT550"},
                 {141, "PT560"}, {142, "PT590"}, {143, "PT570"}, {144, "MK210"}, {145, "PT580"},
                 {146, "PT600"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetDevName(c.code), c.name) << c.code;
        EXPECT_EQ(GetDevId(c.name), c.code) << c.name;
        EXPECT_TRUE(TSetupData::IsDevIDValid(c.code)) << c.code;
    }
    // Unknown entries are programming errors with fixed fallbacks; the text is compared exactly.
    for (const char* name : {"mk300", "MK300 ", "", "PT511"}) {
        // id starts at 0 so a skipped assignment inside the assert macro would fail the check. The
        // fallback 48 is the code of MK105 in the table above.
        int id = 0;
        EXPECT_WX_ASSERT(id = GetDevId(name));
        EXPECT_EQ(id, 48) << name;
    }
    // The codes cover gaps between table entries (17, 134, 138), zero, one past the highest code
    // and a negative value. Each must assert and return an empty name, and name starts as "x" so
    // an unassigned result is noticed.
    for (int code : {0, 17, 134, 138, 147, -1}) {
        wxString name = "x";
        EXPECT_WX_ASSERT(name = GetDevName(code));
        EXPECT_TRUE(name.empty()) << code;
    }
}

// Sorting is by character code, not by device code: MK105 (code 48) comes before MK110 (code 16).
TEST(SetupRulesTest, GridListsAreSortedByCharacterCode)
{
    EXPECT_EQ(V(GetDevNamesDL()),
              V(A({"MK105", "MK110", "MK120", "MK130", "MK140", "MK150", "MK160", "MK210", "MK300"})));
    EXPECT_EQ(V(GetDevNamesCAN()), V(A({"MK300", "MK410", "MK420"})));
    // The 21 entries are the table's 21 names. Index 10 is MK420 because the eleven MK names all
    // sort before the PT names.
    const wxArrayString alle = GetDevNamesAlle();
    ASSERT_EQ(alle.size(), 21u);
    EXPECT_EQ(alle.front(), "MK105");
    EXPECT_EQ(alle[10], "MK420");
    EXPECT_EQ(alle.back(), "PT600");
    // A strictly negative comparison for each neighbouring pair also proves that no name appears
    // twice.
    for (size_t i = 1; i < alle.size(); ++i)
        EXPECT_LT(alle[i - 1].compare(alle[i]), 0) << alle[i];

    // The two DL entries come first, then CAN 1 to CAN 62, so CAN n sits at index n+1: CAN 17 at
    // 18 and CAN 62 at 63.
    const wxArrayString quellen = GetQuellenListe();
    ASSERT_EQ(quellen.size(), 64u);
    EXPECT_EQ(quellen[0], "DL 1");
    EXPECT_EQ(quellen[1], "DL 2");
    EXPECT_EQ(quellen[2], "CAN 1");
    EXPECT_EQ(quellen[18], "CAN 17");
    EXPECT_EQ(quellen[63], "CAN 62");
    // Both bounds are included: 0 to 64 gives 65 entries.
    EXPECT_EQ(GetZahlenListe(0, 64).size(), 65u);
    EXPECT_EQ(V(GetZahlenListe(1, 2)), V(A({"1", "2"})));
}

TEST(SetupRulesTest, CriterionValuesMapOntoChoiceEntries)
{
    const struct
    {
        int sek;
        int idx;
    } intervalle[] = {{20, 0}, {40, 1}, {60, 2}, {120, 3}, {600, 11}, {2340, 40}, {2400, 41}};
    for (const auto& c : intervalle) {
        EXPECT_EQ(IntervallToIdx(c.sek), c.idx) << c.sek;
        EXPECT_EQ(IdxToIntervall(c.idx), c.sek) << c.idx;
    }
    // The round trip over all TAnzIntervalle indices proves that the indices give distinct values
    // and that IntervallToIdx finds each one again.
    for (int i = 0; i < TAnzIntervalle; ++i)
        EXPECT_EQ(IntervallToIdx(IdxToIntervall(i)), i);

    const struct
    {
        int zehntel;
        int idx;
    } temps[] = {{5, 0}, {10, 1}, {30, 5}, {115, 22}, {120, 23}};
    for (const auto& c : temps) {
        EXPECT_EQ(TempToIdx(c.zehntel), c.idx) << c.zehntel;
        EXPECT_EQ(IdxToTemp(c.idx), c.zehntel) << c.idx;
    }
    // A choice without selection gives 0, which the record's check replaces by its default.
    EXPECT_EQ(IdxToIntervall(wxNOT_FOUND), 0);
    EXPECT_EQ(IdxToTemp(wxNOT_FOUND), 0);
    // Logger and Schnittstelle are set explicitly so the outcome depends only on the criterion.
    // Verify replaces the zero value with 60 for the interval criterion and with 30 for the
    // temperature-difference one.
    for (int krit : {ABSP_INTERVALL, ABSP_TEMPDIFF}) {
        TSetupData s;
        s.Logger = LOGGER_VKORD;
        s.Schnittstelle = SST_SERIELL;
        s.AbspKrit = krit;
        s.AbspWert = 0;
        s.Verify();
        EXPECT_EQ(s.AbspWert, krit == ABSP_INTERVALL ? 60 : 30);
    }
}

// ParseQuelle and FormatQuelle are inverse over these texts. The DL prefix gives source 0, the CAN
// prefix gives source 1, and the number becomes the node.
TEST(SetupRulesTest, SourceTextsGiveSourceAndNode)
{
    const struct
    {
        const char* text;
        int quelle;
        int knoten;
    } cases[] = {{"DL 1", 0, 1}, {"DL 2", 0, 2}, {"CAN 1", 1, 1}, {"CAN 17", 1, 17}, {"CAN 62", 1, 62}};
    for (const auto& c : cases) {
        int q = -1;
        int k = -1;
        EXPECT_TRUE(ParseQuelle(c.text, &q, &k)) << c.text;
        EXPECT_EQ(q, c.quelle) << c.text;
        EXPECT_EQ(k, c.knoten) << c.text;
        EXPECT_EQ(FormatQuelle(c.quelle, c.knoten), c.text);
    }
    const struct
    {
        const char* text;
        int quelle;
    } bad[] = {{"XY 3", 1}, {"DL x", 0}, {"CAN ", 1}, {"", 1}};
    for (const auto& c : bad) {
        int q = -1;
        int k = -1;
        bool ok = true;
        EXPECT_WX_ASSERT(ok = ParseQuelle(c.text, &q, &k));
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(q, c.quelle) << c.text;
        EXPECT_EQ(k, 1) << c.text;
    }
    // Source 2 is neither DL nor CAN, so formatting asserts and returns an empty text.
    wxString t = "x";
    EXPECT_WX_ASSERT(t = FormatQuelle(2, 1));
    EXPECT_TRUE(t.empty());
}

TEST(SetupRulesTest, LabelSuffixFollowsLoggerSourceAndDeviceKind)
{
    const struct
    {
        int logger;
        int logMode;
        int quelle;
        bool bCanDev;
        const char* suffix;
    } cases[] = {
        {LOGGER_KWX, 0, 1, true, ", CAN 5/2"},   {LOGGER_KWX, 0, 1, false, ", CAN 5"},
        {LOGGER_SDCARD, 1, 0, true, ", DL 5/2"}, {LOGGER_SDCARD, 1, 0, false, ", DL 5"},
        {LOGGER_PXHUB, 1, 0, true, ", CAN 5/2"}, {LOGGER_PXHUB, 1, 0, false, ", CAN 5/2"},
        {LOGGER_PXHUB, 0, 1, true, ""},          {LOGGER_VKORD, 0, 1, false, ""},
    };
    for (const auto& c : cases) {
        TSetupData s;
        s.Logger = c.logger;
        s.LogMode = c.logMode;
        // Slot 3 is used so the test shows the suffix reads the given index rather than slot 0.
        // Node 5 and data set 2 form "5/2".
        s.LogQuelle[3] = c.quelle;
        s.Knoten[3] = 5;
        s.Datensatz[3] = 2;
        EXPECT_EQ(GetDevLabelSuffix(s, 3, c.bCanDev), c.suffix)
            << c.logger << " " << c.quelle << " " << c.bCanDev;
    }
}

// Even positions get MK300 and odd ones MK410, all on source 1, with node 10+i and data set 1 or 2
// by parity. For example, device 2 is an MK300 on node 12 with data set 1.
TLgrHeader Header(int logMode, int anz)
{
    TLgrHeader h;
    h.LogMode = logMode;
    for (int i = 0; i < anz; ++i) {
        TLgrHeaderDev d;
        d.DevID = i % 2 ? DEVTYP_MK410 : DEVTYP_MK300;
        d.LogQuelle = 1;
        d.Knoten = 10 + i;
        d.Datensatz = 1 + i % 2;
        h.Devs.push_back(d);
    }
    return h;
}

// For PXHUB the mode, count, ids, nodes and data sets come from the header, and the criterion and
// value come from the arguments. Device 1 of the header is an MK410 with data set 2.
TEST(SetupRulesTest, LoggerConfigurationIsTakenIntoTheRecord)
{
    TSetupData s;
    s.Logger = LOGGER_PXHUB;
    s.AnzDev = 5;
    for (int i = 0; i < TAnzDevMax; ++i)
        s.Knoten[i] = 60;
    ASSERT_TRUE(TakeLoggerCfg(s, Header(1, 3), ABSP_INTERVALL, 120));
    EXPECT_EQ(s.LogMode, 1);
    EXPECT_EQ(s.AnzDev, 3);
    EXPECT_EQ(s.DevID[1], DEVTYP_MK410);
    EXPECT_EQ(s.Knoten[2], 12);
    EXPECT_EQ(s.Datensatz[1], 2);
    // Slots beyond the header keep their former contents.
    EXPECT_EQ(s.Knoten[3], 60);
    EXPECT_EQ(s.AbspKrit, ABSP_INTERVALL);
    EXPECT_EQ(s.AbspWert, 120);

    // The HTTP logger's criterion is never taken; its value counts come with its names.
    for (int logger : {LOGGER_KWX, LOGGER_SDCARD}) {
        TSetupData k;
        k.Logger = logger;
        k.AbspKrit = ABSP_TEMPDIFF;
        k.AbspWert = 45;
        TLgrHeader h = Header(1, 1);
        h.Devs[0].DevID = DEVTYP_PT540;
        h.Devs[0].LogQuelle = 0;
        // The counts of the name vectors become the slot's value counts: 7 analog and 3 digital.
        h.Devs[0].BezAnalog.assign(7, wxString());
        h.Devs[0].BezDigital.assign(3, wxString());
        ASSERT_TRUE(TakeLoggerCfg(k, h, ABSP_INTERVALL, 60));
        EXPECT_EQ(k.AbspKrit, ABSP_TEMPDIFF);
        EXPECT_EQ(k.AbspWert, 45);
        EXPECT_EQ(k.LogQuelle[0], 0);
        EXPECT_EQ(k.AnzMwAna[0], 7);
        EXPECT_EQ(k.AnzMwDig[0], 3);
    }

    // An empty header is accepted and clears the device count to 0.
    TSetupData leer;
    leer.AnzDev = 2;
    ASSERT_TRUE(TakeLoggerCfg(leer, Header(0, 0), ABSP_TEMPDIFF, 30));
    EXPECT_EQ(leer.AnzDev, 0);
}

TEST(SetupRulesTest, HeaderWithMoreDevicesThanSlotsIsRefusedWhole)
{
    TSetupData s;
    s.Logger = LOGGER_PXHUB;
    s.LogMode = 0;
    s.AnzDev = 1;
    s.AbspKrit = ABSP_TEMPDIFF;
    s.AbspWert = 45;
    const TSetupData vorher = s;
    // Both 9 and 12 exceed TAnzDevMax. The call returns false and changes nothing: every checked
    // field still equals the copy taken before the loop.
    for (int anz : {9, 12}) {
        EXPECT_FALSE(TakeLoggerCfg(s, Header(1, anz), ABSP_INTERVALL, 60)) << anz;
        EXPECT_EQ(s.AnzDev, vorher.AnzDev);
        EXPECT_EQ(s.LogMode, vorher.LogMode);
        EXPECT_EQ(s.AbspWert, vorher.AbspWert);
        for (int i = 0; i < TAnzDevMax; ++i)
            EXPECT_EQ(s.Knoten[i], vorher.Knoten[i]) << i;
    }
    // Exactly TAnzDevMax devices are accepted, and slot 7 gets node 10 + 7 = 17.
    EXPECT_TRUE(TakeLoggerCfg(s, Header(1, TAnzDevMax), ABSP_INTERVALL, 60));
    EXPECT_EQ(s.AnzDev, TAnzDevMax);
    EXPECT_EQ(s.Knoten[7], 17);
}

// Only the first AnzDev slots are copied. Later table entries stay at node 0, although the record
// holds nonzero nodes there.
TEST(SetupRulesTest, CanTableHoldsTheUsedSlotsOnly)
{
    TSetupData s;
    s.AnzDev = 3;
    for (int i = 0; i < TAnzDevMax; ++i) {
        s.Knoten[i] = 20 + i;
        s.Datensatz[i] = 2;
    }
    const TCanDevTable t = MakeCanDevTable(s);
    EXPECT_EQ(t.AnzDev, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.GetNode(i), 20 + i);
        EXPECT_EQ(t.GetFrame(i), 2);
    }
    for (int i = 3; i < TAnzDevMax; ++i)
        EXPECT_EQ(t.GetNode(i), 0) << i;
    s.AnzDev = 40; // damaged count: never beyond the eight slots
    EXPECT_EQ(MakeCanDevTable(s).AnzDev, TAnzDevMax);
}

// The record holds an MK300 and an MK410, both on source 1, in mode 0. With bHasQuelle false the
// modes are compared and sources ignored. With bHasQuelle true a header in mode 1 still passes,
// and each device's source is compared instead.
TEST(SetupRulesTest, HeaderCheckBeforeFetchingNames)
{
    TSetupData s;
    s.Logger = LOGGER_KWX;
    s.LogMode = 0;
    s.AnzDev = 2;
    s.DevID[0] = DEVTYP_MK300;
    s.DevID[1] = DEVTYP_MK410;
    s.LogQuelle[0] = 1;
    s.LogQuelle[1] = 1;
    const struct
    {
        const char* name;
        bool bHasQuelle;
        int logMode;
        int anz;
        int devID1;
        int quelle1;
        EBezHeaderCheck result;
    } cases[] = {
        {"fits, per-device sources", true, 1, 2, DEVTYP_MK410, 1, EBezHeaderCheck::Ok},
        {"fits, one mode for all", false, 0, 2, DEVTYP_MK410, 1, EBezHeaderCheck::Ok},
        {"mode differs", false, 1, 2, DEVTYP_MK410, 1, EBezHeaderCheck::LogMode},
        {"count differs", true, 1, 3, DEVTYP_MK410, 1, EBezHeaderCheck::AnzDev},
        {"type differs", true, 1, 2, DEVTYP_MK420, 1, EBezHeaderCheck::DevTyp},
        {"source differs", true, 1, 2, DEVTYP_MK410, 0, EBezHeaderCheck::Quelle},
        {"source ignored without", false, 0, 2, DEVTYP_MK410, 0, EBezHeaderCheck::Ok},
    };
    for (const auto& c : cases) {
        // Header gives the record's types and sources, so only device 1, or the extra third device
        // in the count case, makes the difference.
        TLgrHeader h = Header(c.logMode, c.anz);
        h.Devs[1].DevID = c.devID1;
        h.Devs[1].LogQuelle = c.quelle1;
        EXPECT_EQ(CheckBezHeader(s, h, c.bHasQuelle), c.result) << c.name;
    }
}

// Here names are available only with KWX or SDCARD and a device on source 1 of type MK300 or
// PT540. An MK410, a DL source, PXHUB and VKORD give no names.
TEST(SetupRulesTest, NamesAreAvailableForCanDevicesThatDeliverThem)
{
    const struct
    {
        int logger;
        int devID;
        int quelle;
        bool available;
    } cases[] = {
        {LOGGER_KWX, DEVTYP_MK300, 1, true},    {LOGGER_SDCARD, DEVTYP_PT540, 1, true},
        {LOGGER_KWX, DEVTYP_MK300, 0, false},   {LOGGER_KWX, DEVTYP_MK410, 1, false},
        {LOGGER_PXHUB, DEVTYP_MK300, 1, false}, {LOGGER_VKORD, DEVTYP_MK300, 1, false},
    };
    for (const auto& c : cases) {
        TSetupData s;
        s.Logger = c.logger;
        s.AnzDev = 2;
        s.DevID[0] = DEVTYP_MK105;
        s.LogQuelle[0] = 0;
        s.DevID[1] = c.devID;
        s.LogQuelle[1] = c.quelle;
        s.AnzMwAna[1] = 4;
        CDevList list(s);
        ASSERT_EQ(list.GetAnzDev(), 2);
        // Index -1 gives the same answer as slot 1 in every case. Slot 0, a DL-sourced MK105, is
        // never available.
        EXPECT_EQ(IsLoggerBezAvailable(s, list, -1), c.available) << c.logger << " " << c.devID;
        EXPECT_EQ(IsLoggerBezAvailable(s, list, 1), c.available);
        EXPECT_FALSE(IsLoggerBezAvailable(s, list, 0));
    }
}

// The stored record has a device name, analog names at 0, 2 and 5 with an empty one at 1, and a
// digital name at 0. The logger delivers four analog names, with the third empty, and two digital
// names, with the first empty.
TEST(SetupRulesTest, MergeOfLoggerNames)
{
    TDevBez alt(64, 64);
    alt.DevBez = "Keller";
    alt.SetBezAnalog(0, "Vorlauf");
    alt.SetBezAnalog(1, "");
    alt.SetBezAnalog(2, "Ruecklauf");
    alt.SetBezAnalog(5, "Spaeter");
    alt.SetBezDigital(0, "Pumpe");
    const wxArrayString ana = A({"T1", "T2", "", "T4"});
    const wxArrayString dig = A({"", "R2"});

    TDevBez nurLeere = alt;
    // With false only empty stored names are filled: analog 1 gets "T2" and analog 3 gets "T4".
    // Names already stored and the device name stay unchanged.
    MergeLoggerBez(nurLeere, ana, dig, false);
    EXPECT_EQ(nurLeere.DevBez, "Keller");
    EXPECT_EQ(nurLeere.GetBezAnalog(0), "Vorlauf");
    EXPECT_EQ(nurLeere.GetBezAnalog(1), "T2");
    EXPECT_EQ(nurLeere.GetBezAnalog(2), "Ruecklauf");
    EXPECT_EQ(nurLeere.GetBezAnalog(3), "T4");
    EXPECT_EQ(nurLeere.GetBezAnalog(5), "Spaeter");
    EXPECT_EQ(nurLeere.GetBezDigital(0), "Pumpe");
    EXPECT_EQ(nurLeere.GetBezDigital(1), "R2");

    TDevBez alle = alt;
    // With true delivered names replace stored ones. An empty delivered name keeps the stored one,
    // as digital 0 keeps "Pumpe".
    MergeLoggerBez(alle, ana, dig, true);
    EXPECT_EQ(alle.DevBez, "Keller");
    EXPECT_EQ(alle.GetBezAnalog(0), "T1");
    EXPECT_EQ(alle.GetBezAnalog(2), "Ruecklauf"); // an empty delivered name keeps the stored one
    EXPECT_EQ(alle.GetBezAnalog(5), "");          // beyond what the logger delivers: cleared
    EXPECT_EQ(alle.GetBezDigital(0), "Pumpe");
    EXPECT_EQ(alle.GetBezDigital(1), "R2");

    // Names beyond number 63 are ignored; a smaller record is never written past its end.
    wxArrayString viele;
    for (int i = 0; i < 70; ++i)
        viele.Add(wxString::Format("N%d", i));
    TDevBez gross(64, 64);
    MergeLoggerBez(gross, viele, viele, true);
    EXPECT_EQ(gross.GetBezAnalog(63), "N63");
    // A record sized 4 analog and 2 digital takes only as many names as it holds, so its last
    // slots get "N3" and "N1".
    TDevBez klein(4, 2);
    MergeLoggerBez(klein, viele, viele, true);
    EXPECT_EQ(klein.GetBezAnalog(3), "N3");
    EXPECT_EQ(klein.GetBezDigital(1), "N1");
}

} // namespace
