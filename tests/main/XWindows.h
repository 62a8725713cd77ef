#pragma once
// The titles of all windows on the X display named by $DISPLAY (the test's Xvfb), so a test can
// see what another process shows.

#include <string>

// All titles, one per line; empty when the display cannot be opened.
std::string ListWindowTitles();
