#pragma once
// Empty day files of the given days below folder, and their list: for code that goes by the
// names of the day files alone (period choices).

#include "logfile/LogFileList.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <vector>

inline TLogFileList EmptyDayFiles(const wxString& folder, const std::vector<TDatum>& tage)
{
    for (const TDatum& d : tage) {
        const TLogFileName name(folder, d);
        EXPECT_TRUE(MakeDirs(name.GetPath()));
        EXPECT_TRUE(WriteFileBytes(name.GetFullPath(), ""));
    }
    return TLogFileList(folder, nullptr, nullptr);
}
