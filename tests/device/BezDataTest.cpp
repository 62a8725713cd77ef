#include "device/BezData.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

wxString Name(const char* was, int dev, int i)
{
    return wxString::Format("%s %d/%d", was, dev, i);
}

// Gives every name of the first anzDev devices its own text.
void Benennen(TBezeichnungen& bez, int anzDev)
{
    for (int d = 0; d < anzDev; ++d) {
        TDevBez& dev = bez.Dev(d);
        dev.DevBez = Name("dev", d, 0);
        for (int i = 0; i < dev.GetAnzAna(); ++i)
            dev.SetBezAnalog(i, Name("ana", d, i));
        for (int i = 0; i < dev.GetAnzDig(); ++i)
            dev.SetBezDigital(i, Name("dig", d, i));
    }
}

void PruefeNamen(const TBezeichnungen& bez, int ersterDev, int anzDev, bool benannt)
{
    for (int d = ersterDev; d < ersterDev + anzDev; ++d) {
        const TDevBez& dev = bez.Dev(d);
        EXPECT_EQ(dev.DevBez, benannt ? Name("dev", d, 0) : wxString()) << d;
        for (int i = 0; i < dev.GetAnzAna(); ++i)
            ASSERT_EQ(dev.GetBezAnalog(i), benannt ? Name("ana", d, i) : wxString()) << d << " " << i;
        for (int i = 0; i < dev.GetAnzDig(); ++i)
            ASSERT_EQ(dev.GetBezDigital(i), benannt ? Name("dig", d, i) : wxString()) << d << " " << i;
    }
}

TEST(TBezeichnungen, NewObjectHasEmptyNames)
{
    const TBezeichnungen bez(64, 64, 8);
    ASSERT_EQ(bez.AnzDev(), 8);
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(bez.Dev(d).GetAnzAna(), 64);
        EXPECT_EQ(bez.Dev(d).GetAnzDig(), 64);
    }
    PruefeNamen(bez, 0, 8, false);
}

TEST(TBezeichnungen, SetAnzDevKeepsNames)
{
    TBezeichnungen bez(64, 64, 8);
    Benennen(bez, 8);
    bez.SetAnzDev(10);
    ASSERT_EQ(bez.AnzDev(), 10);
    PruefeNamen(bez, 0, 8, true);
    PruefeNamen(bez, 8, 2, false);
    EXPECT_EQ(bez.Dev(9).GetAnzAna(), 64);
    EXPECT_EQ(bez.Dev(9).GetAnzDig(), 64);
    bez.SetAnzDev(3);
    ASSERT_EQ(bez.AnzDev(), 3);
    PruefeNamen(bez, 0, 3, true);
    bez.SetAnzDev(3);
    EXPECT_EQ(bez.AnzDev(), 3);
    for (int anz : {0, -1, INT_MIN}) {
        EXPECT_WX_ASSERT(bez.SetAnzDev(anz));
        EXPECT_EQ(bez.AnzDev(), 3);
    }
    PruefeNamen(bez, 0, 3, true);
}

TEST(TBezeichnungen, AssignmentTakesTheOthersCounts)
{
    TBezeichnungen klein(4, 2, 8);
    Benennen(klein, 8);
    TBezeichnungen gross(64, 64, 8);
    gross = klein;
    ASSERT_EQ(gross.AnzDev(), 8);
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(gross.Dev(d).GetAnzAna(), 4);
        EXPECT_EQ(gross.Dev(d).GetAnzDig(), 2);
    }
    PruefeNamen(gross, 0, 8, true);
    // New records made later follow the other's counts as well.
    gross.SetAnzDev(9);
    EXPECT_EQ(gross.Dev(8).GetAnzAna(), 4);

    TBezeichnungen andereAnzahl(64, 64, 3);
    andereAnzahl = klein;
    EXPECT_EQ(andereAnzahl.AnzDev(), 8);
    PruefeNamen(andereAnzahl, 0, 8, true);

    andereAnzahl = andereAnzahl;
    PruefeNamen(andereAnzahl, 0, 8, true);

    const TBezeichnungen kopie(klein);
    EXPECT_EQ(kopie.AnzDev(), 8);
    PruefeNamen(kopie, 0, 8, true);
    klein.Dev(0).SetBezAnalog(0, "changed");
    EXPECT_EQ(kopie.Dev(0).GetBezAnalog(0), Name("ana", 0, 0)) << "copies share no names";
}

TEST(TBezeichnungen, ClearEmptiesEveryName)
{
    TBezeichnungen bez(3, 2, 4);
    Benennen(bez, 4);
    bez.Clear();
    EXPECT_EQ(bez.AnzDev(), 4);
    PruefeNamen(bez, 0, 4, false);
    EXPECT_EQ(bez.Dev(2).GetAnzAna(), 3);
}

TEST(TBezeichnungen, IndicesOutsideTheArrays)
{
    TBezeichnungen bez(64, 64, 8);
    Benennen(bez, 8);
    TDevBez& dev = bez.Dev(0);
    for (int i : {64, -1, INT_MAX, INT_MIN}) {
        wxString name = "x";
        EXPECT_WX_ASSERT(name = dev.GetBezAnalog(i));
        EXPECT_EQ(name, "");
        name = "x";
        EXPECT_WX_ASSERT(name = dev.GetBezDigital(i));
        EXPECT_EQ(name, "");
        EXPECT_WX_ASSERT(dev.SetBezAnalog(i, "no"));
        EXPECT_WX_ASSERT(dev.SetBezDigital(i, "no"));
    }
    for (int d : {8, -1, INT_MIN}) {
        int anz = -1;
        EXPECT_WX_ASSERT(anz = bez.Dev(d).GetAnzAna());
        EXPECT_EQ(anz, 0);
        const TBezeichnungen& constBez = bez;
        wxString name = "x";
        EXPECT_WX_ASSERT(name = constBez.Dev(d).DevBez);
        EXPECT_EQ(name, "");
    }
    {
        TAssertCatcher catcher;
        bez.Dev(8).DevBez = "lost";
        EXPECT_EQ(bez.Dev(8).DevBez, "");
    }
    PruefeNamen(bez, 0, 8, true);
}

TEST(TBezeichnungen, CountsBelowOne)
{
    TBezeichnungen* leer = nullptr;
    EXPECT_WX_ASSERT(leer = new TBezeichnungen(4, 4, 0));
    EXPECT_EQ(leer->AnzDev(), 0);
    delete leer;

    const TDevBez dev(0, -3);
    EXPECT_EQ(dev.GetAnzAna(), 0);
    EXPECT_EQ(dev.GetAnzDig(), -3); // stored as given
    EXPECT_WX_ASSERT(dev.GetBezDigital(0));
}

TEST(TDevBez, CopyAndAssignment)
{
    TDevBez a(2, 1);
    a.DevBez = "Kessel";
    a.SetBezAnalog(1, "Vorlauf");
    a.SetBezDigital(0, "Pumpe");
    TDevBez b(5, 5);
    b = a;
    EXPECT_EQ(b.GetAnzAna(), 2);
    EXPECT_EQ(b.GetAnzDig(), 1);
    EXPECT_EQ(b.DevBez, "Kessel");
    EXPECT_EQ(b.GetBezAnalog(1), "Vorlauf");
    EXPECT_EQ(b.GetBezDigital(0), "Pumpe");
    const TDevBez c(a);
    EXPECT_EQ(c.GetBezAnalog(0), "");
    EXPECT_EQ(c.GetBezAnalog(1), "Vorlauf");
    a.Clear();
    EXPECT_EQ(a.DevBez, "");
    EXPECT_EQ(a.GetBezDigital(0), "");
    EXPECT_EQ(a.GetAnzAna(), 2);
}

} // namespace
