#pragma once
// The one test whether a folder can be read: used for the data folder, a customer's folder and
// anything else the program lists or opens files in.

#include <wx/string.h>

// Whether path names an existing folder (a symbolic link to one counts) that this process may
// read. An empty path, a missing entry and a plain file give false.
bool IsReadableDir(const wxString& path);
