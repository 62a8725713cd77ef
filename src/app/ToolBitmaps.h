#pragma once
// The 16 x 16 pictures of the notes dialog's and the diagram page's tools: small drawings made
// at run time, so the program needs no image files.

#include <wx/bitmap.h>

enum class EToolBild {
    NotizAdd,
    NotizDelete,
    NotizEdit,
    Profile,
    Cursor,
    Raster,
    Notizen,
    TagWaehlen,
    VorherigeWoche,
    VorherigerTag,
    NaechsterTag,
    NaechsteWoche,
    ZoomIn,
    ZoomOut,
    AutoY,
    StandardY,
};

wxBitmap MakeToolBild(EToolBild bild);
