#pragma once
// The 16 x 16 pictures of the profile dialogs' tools and buttons, drawn here so the program
// needs no image files.

#include <wx/bitmap.h>

enum class EProfilBild {
    ProfilLoeschen,      // a page crossed out
    AlleProfileLoeschen, // a stack of pages crossed out
    ProfilNeu,           // a page with a star
    Hinzufuegen,         // an arrow to the right
    Hinauf,
    Hinunter,
    Entfernen, // a cross
};

wxBitmap MakeProfilBitmap(EProfilBild bild);
