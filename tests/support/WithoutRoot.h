#pragma once
// Tests run as root in CI, where every file is readable and writable whatever its mode bits.

#include <functional>

// Runs fn in a child process without root's rights (user and group "nobody"), so missing
// permissions are seen as a user sees them; runs fn directly when the process is not root.
// Returns fn's result (0..255), or -1 when the child failed.
int RunWithoutRoot(const std::function<int()>& fn);
