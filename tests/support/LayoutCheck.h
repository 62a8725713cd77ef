#pragma once
// What a user could not see or reach in a window as it is laid out now.

#include <string>
#include <vector>

class wxWindow;

// The faults of top's layout, one line each naming the windows: two shown windows that overlap
// (a window and its own descendants aside), a window reaching out of its parent's area, or a
// control smaller than its minimum, so that a label, a button, a field or a tool bar shows only
// part of itself. Lists, trees and multi-line fields scroll: they only need room for a few rows.
// Looks into panels, splitters, static boxes and tool bars, not into other controls or into
// other top-level windows.
std::vector<std::string> LayoutFaults(wxWindow* top);
