/*
 * Tests the configuration readers. ReadCfgFile gives a result code for a missing file, a folder,
 * binary content and an unreadable file, and LoadCfgXmlFile gives the same code for the unreadable
 * file. CheckCfgXmlRoot checks the root element's name and its format attribute against the
 * highest known format, 3 here.
 */
#include "app/CfgFile.h"

#include "support/TempDirs.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CfgFileTest : public CTempDirTest
{
};

TEST_F(CfgFileTest, ReadResults)
{
    const wxString file = m_Dirs.Config() + "/f.cfg";
    std::string bytes = "stale";
    EXPECT_EQ(ReadCfgFile(file, bytes), CfgLoadMissing);
    EXPECT_TRUE(bytes.empty());
    // A folder in place of the file counts as missing, not as damaged.
    EXPECT_EQ(ReadCfgFile(m_Dirs.Config(), bytes), CfgLoadMissing);

    // The embedded NUL shows that the bytes are read by length, not as a C string.
    ASSERT_TRUE(WriteFileBytes(file, std::string("a\0b", 3)));
    EXPECT_EQ(ReadCfgFile(file, bytes), CfgLoadOk);
    EXPECT_EQ(bytes, std::string("a\0b", 3));

    // The folders must be passable for the unprivileged reader; only the file is closed to it.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Config().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(file.fn_str(), 0200), 0);
    // Root ignores file modes, so both unreadable-file checks run as an ordinary user, and the XML
    // loader must report NoAccess as well.
    EXPECT_EQ(RunWithoutRoot([&file] {
                  std::string b;
                  return ReadCfgFile(file, b);
              }),
              CfgLoadNoAccess);
    EXPECT_EQ(RunWithoutRoot([&file] {
                  wxXmlDocument doc;
                  return LoadCfgXmlFile(file, doc);
              }),
              CfgLoadNoAccess);
}

struct TRootCase
{
    const char* xml;
    int result;
    int format; // when read
};

TEST_F(CfgFileTest, RootNameAndFormat)
{
    // The format must be an exact integer no greater than 3: a negative one is accepted, a higher
    // one gives Newer, and a trailing space or empty text is Damaged. Element and attribute names
    // are case-sensitive, and format keeps its 0 unless the result is Ok.
    const TRootCase cases[] = {
        {"<R format=\"3\"/>", CfgLoadOk, 3},      {"<R format=\"-2\"/>", CfgLoadOk, -2},
        {"<R format=\"4\"/>", CfgLoadNewer, 0},   {"<R format=\"3 \"/>", CfgLoadDamaged, 0},
        {"<R format=\"\"/>", CfgLoadDamaged, 0},  {"<R Format=\"3\"/>", CfgLoadDamaged, 0},
        {"<r format=\"3\"/>", CfgLoadDamaged, 0},
    };
    const wxString file = m_Dirs.Config() + "/f.xml";
    for (const TRootCase& c : cases) {
        ASSERT_TRUE(WriteFileBytes(file, c.xml));
        wxXmlDocument doc;
        ASSERT_EQ(LoadCfgXmlFile(file, doc), CfgLoadOk) << c.xml;
        int format = 0;
        EXPECT_EQ(CheckCfgXmlRoot(doc, "R", 3, format), c.result) << c.xml;
        EXPECT_EQ(format, c.format) << c.xml;
    }
}

} // namespace
