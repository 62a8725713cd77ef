// main() of the GUI test executables: a real wxApp on the Xvfb display that with-xvfb.sh
// started, our assertion handler, no browser, then every test.

#include "support/AssertCatcher.h"
#include "support/GuiTestUtil.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdio>

namespace {

class CTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CTestApp);

int main(int argc, char** argv)
{
    InitTestCType();
    InitTestTimeZone();
    ::testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise the GUI (is DISPLAY set?)\n");
        return 2;
    }
    InstallTestAssertHandler();
    RefuseBrowserLaunch();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
