/*
 * Holds the table of graph colours and builds the display profile. GetGraphColour wraps any index
 * into the 16 colours, and GetNewGraphColour draws from it. TProfil keeps its Y range within fixed
 * limits. MakeDefaultMesswProfil builds the profile that TProfilListe falls back to when no user
 * profile exists.
 */
#include "customer/MesswDiagrProfilData.h"

#include <wx/debug.h>

#include <algorithm>

namespace {

constexpr TColour kGraphColours[TAnzGraphColours] = {
    TColour(255, 0, 0),     TColour(0, 165, 0),     TColour(0, 0, 255),     TColour(0, 0, 0),
    TColour(255, 0, 255),   TColour(0, 160, 160),   TColour(128, 64, 0),    TColour(128, 0, 192),
    TColour(255, 128, 0),   TColour(0, 225, 0),     TColour(160, 160, 0),   TColour(0, 212, 228),
    TColour(255, 128, 128), TColour(128, 128, 128), TColour(120, 150, 250), TColour(185, 100, 50),
};

// The default profile shows the first values of the first device.
constexpr int kDefaultAnzAna = 6;
constexpr int kDefaultAnzDig = 5;

} // namespace

TColour GetGraphColour(int index)
{
    // Negative indices wrap as well: -1 % 16 is -1, and adding 16 gives 15.
    index %= TAnzGraphColours;
    if (index < 0)
        index += TAnzGraphColours;
    return kGraphColours[index];
}

// The destructor is declared pure, yet it needs a body because the derived destructors call it.
TProfilGraph::~TProfilGraph() = default;

void TProfil::LimitYStd()
{
    // For example, YStdMin -100 becomes -70, and YStdMin 300 becomes 275. A YStdMax of 100 is then
    // raised to 280, since 275 + 5 = 280 reaches the cap.
    YStdMin = std::min(std::max(YStdMin, YStdGrenzeMin), YStdGrenzeMax - YStdMinSpan);
    YStdMax = std::min(std::max(YStdMax, YStdMin + YStdMinSpan), YStdGrenzeMax);
}

bool TProfil::operator==(const TProfil& o) const
{
    return Name == o.Name && DiagrTitel == o.DiagrTitel && YStdMin == o.YStdMin && YStdMax == o.YStdMax &&
           GraphsAna == o.GraphsAna && GraphsDig == o.GraphsDig;
}

TProfil MakeDefaultMesswProfil()
{
    TProfil profil;
    for (int mw = 0; mw < kDefaultAnzAna; ++mw)
        profil.GraphsAna.emplace_back(0, mw, profil.GetNewColourAna(), 0);
    for (int mw = 0; mw < kDefaultAnzDig; ++mw)
        profil.GraphsDig.emplace_back(0, mw, profil.GetNewColourDig());
    return profil;
}
