#pragma once
// Small helpers the benchmark programs share.

// Keeps the best (smallest) time in seconds; 0 means none yet.
inline void Keep(double& best, double sec)
{
    if (best == 0 || sec < best)
        best = sec;
}
