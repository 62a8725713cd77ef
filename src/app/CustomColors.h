#pragma once
// The sixteen user colours offered in every colour dialog; owned once by the program settings
// and kept across runs in "Torvel.xml".

#include "app/Colour.h"

constexpr int TAnzCustCol = 16;

struct TCustomColors
{
    TCustomColors() { Clear(); }

    // All sixteen white.
    void Clear();
    // i must be 0..15; another index asserts, Set then does nothing and Get gives white.
    void Set(int i, const TColour& colour);
    TColour Get(int i) const;

    bool operator==(const TCustomColors& o) const;
    bool operator!=(const TCustomColors& o) const { return !(*this == o); }

private:
    TColour m_Colors[TAnzCustCol];
};
