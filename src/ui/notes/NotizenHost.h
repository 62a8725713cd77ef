#pragma once
// What the notes windows ask of the window that holds the customer's notes (the main window).
// They sit below it in the build, so they know it only through this interface.

class wxWindow;

class INotizenHost
{
public:
    virtual ~INotizenHost() = default;
    // The window the notes dialogs belong to.
    virtual wxWindow* GetNotizenParent() = 0;
    // Opens the notes management dialog, or brings it up, with the note of this index selected
    // (-1: none).
    virtual void ShowNotizenVerwDlg(int index) = 0;
    // The notes changed: every page and dialog that shows them brings itself up to date.
    virtual void NotizenChanged() = 0;
};
