/*
 * Tests the encrypted file of TCfgPortal, which holds a user name and password. A stored file is a
 * 16-byte IV followed by AES-CBC ciphertext of a plaintext that Plain rebuilds. That plaintext is
 * a CRC-32 of the rest, a 16-bit version, each text in UTF-16LE with a two-byte terminator, and
 * zero padding to whole blocks. The first plaintext block follows the IV bit for bit, so
 * RewriteFirstBlock can plant a crafted block in a real file, and SetCrc keeps its checksum valid.
 * Other tests cover sizes, tampering, lengths, fresh IVs, file mode and failed stores.
 */
#include "app/ConfigPortal.h"

#include "app/Aes.h"
#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/Crc32.h"
#include "app/Whirlpool.h"

#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace {

// The deciphered first block of a stored file (bytes 16 to 31) follows from the IV in CBC mode:
// flipping an IV bit flips the same bit of the plaintext. The tests use this to give a stored
// file any plaintext they like in that block, without knowing the key.
class ConfigPortalTest : public CTempDirTest
{
protected:
    wxString File() const { return m_Dirs.Config() + "/TorvelWpA.cfg"; }

    // The plaintext a store of user and password writes behind the IV (bytes 16 .. L - 1).
    static std::string Plain(const std::u16string& user, const std::u16string& password, uint16_t version = 1)
    {
        // Four bytes for the checksum, filled last by SetCrc because it covers everything after
        // them.
        std::string p(4, '\0');
        // Low byte first; the texts below are written the same way, one UTF-16 unit at a time.
        p += static_cast<char>(version & 0xFF);
        p += static_cast<char>(version >> 8);
        for (const std::u16string* text : {&user, &password}) {
            for (char16_t u : *text) {
                p += static_cast<char>(u & 0xFF);
                p += static_cast<char>(u >> 8);
            }
            p += std::string(2, '\0');
        }
        // Same as p.size() % 16, since adding 16 keeps the remainder; e.g. empty texts give 4 + 2
        // + 2 + 2 = 10 bytes, padded to 16.
        while ((p.size() + 16) % 16 != 0)
            p += '\0';
        SetCrc(p);
        return p;
    }
    static void SetCrc(std::string& plain)
    {
        // CRC-32 over every byte after the checksum field, stored in bytes 0 to 3 lowest byte
        // first.
        const uint32_t crc = CalcCrc32(reinterpret_cast<const unsigned char*>(plain.data()) + 4,
                                       static_cast<int>(plain.size() - 4));
        for (int i = 0; i < 4; ++i)
            plain[static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
    }
    // Turns the first plaintext block of the file from `from` into `to` through its IV.
    void RewriteFirstBlock(const std::string& from, const std::string& to)
    {
        // from must be the file's current first plaintext block; XOR with from ^ to in IV bytes 0
        // to 15 turns deciphered bytes 16 to 31 into to. Later blocks are untouched, as their
        // chaining uses ciphertext, not the IV.
        std::string bytes = ReadFileBytes(File());
        ASSERT_GE(bytes.size(), 32u);
        for (size_t i = 0; i < 16; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ from[i] ^ to[i]);
        ASSERT_TRUE(WriteFileBytes(File(), bytes));
    }

    static TCfgPortal Access(const wxString& user, const wxString& password)
    {
        TCfgPortal cfg;
        cfg.User = user;
        cfg.Password = password;
        return cfg;
    }
};

struct TSizeCase
{
    const char* user; // UTF-8
    const char* password;
    size_t fileSize;
};

TEST_F(ConfigPortalTest, StoreSizesAndRoundTrip)
{
    // The size is the 16-byte IV, 4 bytes of checksum and 2 of version, plus 2 per UTF-16 unit and
    // 2 per terminator, rounded up to 16: empty texts give 26 and so 32; the last row has 16 and
    // 12 units, 26 + 32 + 24 = 82, rounded up to 96.
    const TSizeCase cases[] = {
        {"", "", 32},
        {"abc", "de", 48},                     // 26 + 6 + 4 = 36, rounded up
        {"a", "", 32},                         // 28
        {"abc", "", 32},                       // 32 exactly
        {"abcd", "", 48},                      // 34
        {"m\xC3\xBCller", "\xE2\x82\xAC", 48}, // ü and the euro sign are one unit each: 26 + 12 + 2
        {"\xF0\x9F\x98\x80", "", 32},          // outside the BMP: a surrogate pair, 26 + 4
        {"user@example.org", "p\xC3\xA4ss w\xC3\xB6rd \xF0\x9D\x84\x9E", 96},
    };
    for (const TSizeCase& c : cases) {
        const TCfgPortal cfg = Access(wxString::FromUTF8(c.user), wxString::FromUTF8(c.password));
        ASSERT_TRUE(cfg.Store(File())) << c.user;
        EXPECT_EQ(ReadFileBytes(File()).size(), c.fileSize) << c.user;
        // Starts from other texts, so equality shows that Load replaced both.
        TCfgPortal loaded = Access("x", "y");
        EXPECT_EQ(loaded.Load(File()), CfgLoadOk) << c.user;
        EXPECT_EQ(loaded, cfg) << c.user;
    }
}

#ifdef TORVEL_PORTAL_PASSPHRASE
// Files must stay readable by every build with the same pass phrase, so the key is derived here
// on its own: the first 32 bytes of the Whirlpool digest of the phrase in UTF-16LE (no byte-order
// mark, no terminator), AES-256-CBC over bytes 16 .. L - 1 with the IV of bytes 0 .. 15.
TEST_F(ConfigPortalTest, FileDeciphersWithTheKeyOfThePassPhrase)
{
    // A UTF-16 literal from the build; its units are written low byte first and the terminator is
    // left out.
    static const char16_t phrase[] = u"" TORVEL_PORTAL_PASSPHRASE;
    std::string phraseBytes;
    for (size_t i = 0; phrase[i] != 0; ++i) {
        phraseBytes += static_cast<char>(phrase[i] & 0xFF);
        phraseBytes += static_cast<char>(phrase[i] >> 8);
    }
    ASSERT_EQ(phraseBytes.size(), 38u);
    // Whirlpool yields 64 bytes; only the first 32 serve as the AES-256 key.
    unsigned char digest[64];
    WhirlpoolHash(reinterpret_cast<const unsigned char*>(phraseBytes.data()),
                  static_cast<unsigned>(phraseBytes.size()), digest);

    const struct
    {
        const char* user; // UTF-8
        std::u16string userUnits;
        const char* password;
        std::u16string passwordUnits;
    } cases[] = {
        {"", u"", "", u""},
        {"abc", u"abc", "de", u"de"},
        {"m\xC3\xBCller", u"m\u00FCller", "\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Access(wxString::FromUTF8(c.user), wxString::FromUTF8(c.password)).Store(File()));
        std::string bytes = ReadFileBytes(File());
        ASSERT_GE(bytes.size(), 32u);
        TAesContext ctx = {};
        // The IV is bytes 0 to 15 of the file itself.
        ASSERT_EQ(AesInit(&ctx, reinterpret_cast<const unsigned char*>(bytes.data()), digest, 32, true), 0);
        unsigned char* data = reinterpret_cast<unsigned char*>(&bytes[16]);
        const unsigned length = static_cast<unsigned>(bytes.size() - 16);
        // Deciphers everything behind the IV in place; the call must report the full length.
        ASSERT_EQ(AesDecrypt(&ctx, data, data, length), static_cast<int>(length));
        // The result must equal what Plain builds, checksum and padding included.
        EXPECT_EQ(bytes.substr(16), Plain(c.userUnits, c.passwordUnits)) << c.user;
    }
}
#endif

TEST_F(ConfigPortalTest, StoredBlockHoldsVersionTextsAndChecksum)
{
    ASSERT_TRUE(Access("abc", "de").Store(File()));
    const std::string plain = Plain(u"abc", u"de");
    // Change the user name's first letter through the IV; with a matching checksum it loads.
    std::string changed = plain;
    // Byte 6 is the low byte of the user's first unit, right after checksum and version.
    changed[6] = 'x';
    SetCrc(changed);
    RewriteFirstBlock(plain, changed);
    TCfgPortal loaded;
    EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
    EXPECT_EQ(loaded.User, "xbc");
    EXPECT_EQ(loaded.Password, "de");
}

TEST_F(ConfigPortalTest, CraftedBlocks)
{
    struct TCase
    {
        const char* name;
        std::string plain; // bytes 16 .. 31 of an empty-text file, checksum set below
        int result;
        const char* user;
        const char* password;
    };
    // A first block by hand: a zero checksum, the version, then the given text bytes, cut or
    // padded to 16; the loop fills the checksum with SetCrc.
    auto block = [](uint16_t version, const std::string& texts) {
        std::string p(4, '\0');
        p += static_cast<char>(version & 0xFF);
        p += static_cast<char>(version >> 8);
        p += texts;
        p.resize(16, '\0');
        return p;
    };
    // A newer version or an unterminated text fails and leaves both texts empty; version 0 loads;
    // lone or reversed surrogates are dropped while the rest loads, and a proper pair becomes one
    // character.
    const TCase cases[] = {
        {"version 2", block(2, std::string(4, '\0')), CfgLoadNewer, "", ""},
        {"version 0", block(0, std::string("a\0\0\0b\0\0\0", 8)), CfgLoadOk, "a", "b"},
        {"password not terminated", block(1, std::string("a\0\0\0bbbbbbbb", 12)), CfgLoadDamaged, "", ""},
        {"user not terminated", block(1, std::string("aaaaaaaaaa", 10)), CfgLoadDamaged, "", ""},
        {"lone surrogate", block(1, std::string("\x00\xD8\0\0b\0\0\0", 8)), CfgLoadOk, "", "b"},
        {"pair reversed", block(1, std::string("\x00\xDC\x00\xD8\0\0b\0\0\0", 10)), CfgLoadOk, "", "b"},
        {"surrogate pair", block(1, std::string("\x3D\xD8\x00\xDE\0\0\0\0", 8)), CfgLoadOk,
         "\xF0\x9F\x98\x80", ""},
    };
    const std::string empty = Plain(u"", u"");
    for (const TCase& c : cases) {
        // A fresh file with empty texts, whose first block is exactly empty.
        ASSERT_TRUE(TCfgPortal().Store(File())) << c.name;
        std::string plain = c.plain;
        SetCrc(plain);
        RewriteFirstBlock(empty, plain);
        // Starts from "old" texts, so each row also shows what a failed or partial load leaves.
        TCfgPortal loaded = Access("old", "old");
        EXPECT_EQ(loaded.Load(File()), c.result) << c.name;
        EXPECT_EQ(loaded.User, wxString::FromUTF8(c.user)) << c.name;
        EXPECT_EQ(loaded.Password, wxString::FromUTF8(c.password)) << c.name;
    }
}

TEST_F(ConfigPortalTest, EverySingleBitFlipIsDetected)
{
    ASSERT_TRUE(Access("abc", "de").Store(File()));
    const std::string good = ReadFileBytes(File());
    // Flips every bit of IV and ciphertext in turn; each must give CfgLoadDamaged and a cleared
    // object.
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
        ASSERT_TRUE(WriteFileBytes(File(), bad));
        TCfgPortal loaded;
        EXPECT_EQ(loaded.Load(File()), CfgLoadDamaged) << bit;
        EXPECT_EQ(loaded, TCfgPortal()) << bit;
    }
}

TEST_F(ConfigPortalTest, LengthsAndMissingFiles)
{
    ASSERT_TRUE(Access("abc", "de").Store(File()));
    const std::string good = ReadFileBytes(File()); // 48 bytes
    // Lengths below 32 or not a whole number of blocks are damaged; the first 32 bytes of the
    // 48-byte file have a valid shape but are still expected to count as damaged.
    const struct
    {
        size_t size;
        int result;
    } cases[] = {{0, CfgLoadDamaged},  {16, CfgLoadDamaged}, {31, CfgLoadDamaged}, {40, CfgLoadDamaged},
                 {47, CfgLoadDamaged}, {32, CfgLoadDamaged}, {48, CfgLoadOk}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(File(), good.substr(0, c.size)));
        TCfgPortal loaded;
        EXPECT_EQ(loaded.Load(File()), c.result) << c.size;
    }
    // Longer than any file of ours.
    ASSERT_TRUE(WriteFileBytes(File(), good + std::string(2 * 1024 * 1024, '\0')));
    TCfgPortal loaded;
    EXPECT_EQ(loaded.Load(File()), CfgLoadDamaged);

    EXPECT_EQ(loaded.Load(m_Dirs.Config() + "/none.cfg"), CfgLoadMissing);
    // A directory at the path counts as missing, not damaged.
    EXPECT_EQ(loaded.Load(m_Dirs.Config()), CfgLoadMissing);
}

TEST_F(ConfigPortalTest, EachStoreHasANewIvAndCiphertext)
{
    const TCfgPortal cfg = Access("abc", "de");
    ASSERT_TRUE(cfg.Store(File()));
    const std::string first = ReadFileBytes(File());
    ASSERT_TRUE(cfg.Store(File()));
    const std::string second = ReadFileBytes(File());
    ASSERT_EQ(first.size(), second.size());
    // Each store takes a new IV, and with CBC chaining every later ciphertext block differs too,
    // even for the same texts.
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
    for (size_t block = 16; block < first.size(); block += 16)
        EXPECT_NE(first.substr(block, 16), second.substr(block, 16)) << block;
}

TEST_F(ConfigPortalTest, FileIsPrivateToTheUser)
{
    ASSERT_TRUE(WriteFileBytes(File(), "old"));
    // The old file is made readable by others first, so the test shows that Store does not keep
    // its mode.
    ASSERT_EQ(::chmod(File().fn_str(), 0644), 0);
    ASSERT_TRUE(Access("a", "b").Store(File()));
    struct stat st;
    ASSERT_EQ(::stat(File().fn_str(), &st), 0);
    // Owner read and write only, both when replacing a file and when creating one.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const wxString fresh = m_Dirs.Config() + "/new.cfg";
    ASSERT_TRUE(Access("a", "b").Store(fresh));
    ASSERT_EQ(::stat(fresh.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(ConfigPortalTest, FailedStoreKeepsTheOldFile)
{
    ASSERT_TRUE(Access("abc", "de").Store(File()));
    const std::string before = ReadFileBytes(File());
    const TCfgPortal other = Access("other", "secret");
    // The helper is expected to make the writes fail and check that the file keeps its bytes.
    ExpectFailedWritesKeepTheFile(File(), [&] { return other.Store(File()); });
    EXPECT_FALSE(other.Store(m_Dirs.Path("no/such/TorvelWpA.cfg")));

    // Texts the file cannot carry are refused, not stored cut short.
    for (const wxString& user : {wxString("a") + wxUniChar(0) + "b", wxString(wxUniChar(0xD800))}) {
        EXPECT_FALSE(Access(user, "pw").Store(File()));
        EXPECT_EQ(ReadFileBytes(File()), before);
    }
}

TEST_F(ConfigPortalTest, EqualityComparesBothTexts)
{
    EXPECT_EQ(Access("a", "b"), Access("a", "b"));
    EXPECT_NE(Access("a", "b"), Access("a", "c"));
    EXPECT_NE(Access("a", "b"), Access("A", "b"));
    TCfgPortal cfg = Access("a", "b");
    // Clear has to return the object to its default-constructed state.
    cfg.Clear();
    EXPECT_EQ(cfg, TCfgPortal());
}

} // namespace
