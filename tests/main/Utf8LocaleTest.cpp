/*
 * Checks that InitUtf8CType and KeepUtf8CType leave LC_CTYPE on a UTF-8 locale even under a plain
 * LC_ALL, and that IsUtf8CType recognises UTF-8 names. The fixture saves and restores LC_ALL and
 * LC_CTYPE around each test, so locale changes never leak between tests.
 */
#include "app/Utf8Locale.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Restores the environment and LC_CTYPE of the test process.
class Utf8LocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied at once, because the string setlocale returns may be overwritten by its next
        // call.
        m_CType = std::setlocale(LC_CTYPE, nullptr);
        if (const char* all = std::getenv("LC_ALL"))
            m_All = all, m_bHadAll = true;
    }
    void TearDown() override
    {
        if (m_bHadAll)
            ::setenv("LC_ALL", m_All.c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        std::setlocale(LC_CTYPE, m_CType.c_str());
    }
    // Under a non-UTF-8 LC_CTYPE the umlaut's bytes fail to convert, and the wxString comes out
    // empty.
    static bool UmlautLiteralSurvives() { return !wxString("Datei öffnen").empty(); }

    std::string m_CType;
    std::string m_All;
    bool m_bHadAll = false;
};

TEST_F(Utf8LocaleTest, PlainCEnvironmentStillGivesUtf8)
{
    for (const char* env : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(env);
        ::setenv("LC_ALL", env, 1);
        // setenv alone leaves the process locale as it was, so LC_CTYPE is put back to C by hand.
        std::setlocale(LC_CTYPE, "C");
        // Proves the premise; without it, the later true result would show nothing.
        ASSERT_FALSE(UmlautLiteralSurvives()) << "the fault this guards against";
        InitUtf8CType();
        EXPECT_TRUE(IsUtf8CType(std::setlocale(LC_CTYPE, nullptr)));
        EXPECT_TRUE(UmlautLiteralSurvives());
    }
}

TEST_F(Utf8LocaleTest, LocaleSetBackToCIsRepaired)
{
    ::setenv("LC_ALL", "C", 1);
    InitUtf8CType();
    std::setlocale(LC_ALL, "C"); // what initialising a locale from a plain environment does
    KeepUtf8CType();
    EXPECT_TRUE(UmlautLiteralSurvives());
    // An already UTF-8 LC_CTYPE is kept as it is.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    KeepUtf8CType();
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
}

TEST(Utf8LocaleNameTest, RecognisesUtf8Names)
{
    const struct
    {
        const char* name;
        bool bUtf8;
    } cases[] = {{"C.UTF-8", true}, {"de_DE.utf8", true},        {"en_US.UTF8", true}, {"C", false},
                 {"POSIX", false},  {"de_DE.ISO-8859-1", false}, {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8CType(c.name), c.bUtf8) << (c.name ? c.name : "null");
}

} // namespace
