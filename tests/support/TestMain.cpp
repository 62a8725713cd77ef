// main() of the window-less test executables: the toolkit's base library, our assertion
// handler, then every test.

#include "support/AssertCatcher.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    InitTestCType();
    InitTestTimeZone();
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    InstallTestAssertHandler();
    return RUN_ALL_TESTS();
}
