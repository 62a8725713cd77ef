#include "app/ConfigPortal.h"

#include "app/Aes.h"
#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/Crc32.h"
#include "app/Utf16.h"
#include "app/Whirlpool.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/random.h>
#include <vector>

// The pass phrase is a build setting (see src/app/CMakeLists.txt); it is never shown or logged.
#ifndef TORVEL_PORTAL_PASSPHRASE
#error "TORVEL_PORTAL_PASSPHRASE must be defined for this file"
#endif
static_assert(sizeof(u"" TORVEL_PORTAL_PASSPHRASE) / sizeof(char16_t) == 19 + 1,
              "the pass phrase must be 19 UTF-16 code units");

namespace {

constexpr uint16_t kVersion = 1;
constexpr size_t kIvSize = 16;
constexpr size_t kCrcPos = 16;
constexpr size_t kVersionPos = 20;
constexpr size_t kTextPos = 22;
constexpr size_t kMinSize = 32;
// Far beyond any user name and password; a larger file is not ours.
constexpr size_t kMaxSize = 1024 * 1024;

// Key material and plaintext do not outlive their use.
template <typename T> void Wipe(T* data, size_t bytes)
{
    ::explicit_bzero(data, bytes);
}

// The first 32 bytes of the Whirlpool digest of the pass phrase in UTF-16LE.
void DeriveKey(unsigned char key[32])
{
    static const char16_t phrase[] = u"" TORVEL_PORTAL_PASSPHRASE;
    constexpr size_t units = sizeof phrase / sizeof phrase[0] - 1;
    unsigned char bytes[2 * units];
    for (size_t i = 0; i < units; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(phrase[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(phrase[i] >> 8);
    }
    unsigned char digest[64];
    WhirlpoolHash(bytes, sizeof bytes, digest);
    std::memcpy(key, digest, 32);
    Wipe(digest, sizeof digest);
    Wipe(bytes, sizeof bytes);
}

// Enciphers or deciphers bytes 16 .. end of block in place with the IV of bytes 0 .. 15.
bool RunCipher(std::vector<unsigned char>& block, bool encipher)
{
    unsigned char key[32];
    DeriveKey(key);
    TAesContext ctx;
    std::memset(&ctx, 0, sizeof ctx);
    const unsigned length = static_cast<unsigned>(block.size() - kIvSize);
    bool ok = AesInit(&ctx, block.data(), key, 32, true) == 0;
    if (ok) {
        unsigned char* data = block.data() + kIvSize;
        ok = (encipher ? AesEncrypt(&ctx, data, data, length) : AesDecrypt(&ctx, data, data, length)) ==
             static_cast<int>(length);
    }
    Wipe(key, sizeof key);
    Wipe(&ctx, sizeof ctx);
    return ok;
}

// Reads units from pos up to the first zero unit; pos moves behind it. False when the block
// ends first.
bool ReadText(const std::vector<unsigned char>& block, size_t& pos, std::u16string& units)
{
    units.clear();
    while (pos + 2 <= block.size()) {
        const char16_t u = static_cast<char16_t>(block[pos] | block[pos + 1] << 8);
        pos += 2;
        if (u == 0)
            return true;
        units += u;
    }
    return false;
}

void PutText(std::vector<unsigned char>& block, size_t& pos, const std::u16string& units)
{
    for (char16_t u : units) {
        block[pos++] = static_cast<unsigned char>(u & 0xFF);
        block[pos++] = static_cast<unsigned char>(u >> 8);
    }
    pos += 2; // the zero unit; the block is zero-filled
}

bool RandomBytes(unsigned char* data, size_t n)
{
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::getrandom(data + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

void TCfgPortal::Clear()
{
    User.clear();
    Password.clear();
}

bool TCfgPortal::Store(const wxString& file) const
{
    std::u16string user;
    std::u16string password;
    // A zero unit ends each text in the file, so a NUL in one cannot be stored.
    if (!EncodeUtf16(User, user, TUtf16Nul::Refuse) || !EncodeUtf16(Password, password, TUtf16Nul::Refuse))
        return false;
    const size_t used = kTextPos + 2 * user.size() + 2 + 2 * password.size() + 2;
    const size_t length = (used + 15) / 16 * 16;

    std::vector<unsigned char> block(length, 0);
    block[kVersionPos] = static_cast<unsigned char>(kVersion & 0xFF);
    block[kVersionPos + 1] = static_cast<unsigned char>(kVersion >> 8);
    size_t pos = kTextPos;
    PutText(block, pos, user);
    PutText(block, pos, password);
    Wipe(&user[0], user.size() * sizeof(char16_t));
    Wipe(&password[0], password.size() * sizeof(char16_t));

    const uint32_t crc = CalcCrc32(block.data() + kVersionPos, static_cast<int>(length - kVersionPos));
    for (int i = 0; i < 4; ++i)
        block[kCrcPos + static_cast<size_t>(i)] = static_cast<unsigned char>(crc >> (8 * i));

    bool ok = RandomBytes(block.data(), kIvSize) && RunCipher(block, true);
    if (ok)
        ok = AtomicWriteFile(file, block.data(), block.size(), 0600);
    Wipe(block.data(), block.size());
    return ok;
}

int TCfgPortal::Load(const wxString& file)
{
    Clear();
    std::string bytes;
    const int read = ReadCfgFile(file, bytes, kMaxSize);
    if (read != CfgLoadOk)
        return read;
    if (bytes.size() < kMinSize || (bytes.size() - kIvSize) % 16 != 0)
        return CfgLoadDamaged;

    std::vector<unsigned char> block(bytes.begin(), bytes.end());
    int result = CfgLoadOk;
    if (!RunCipher(block, false)) {
        result = CfgLoadDamaged;
    } else {
        uint32_t stored = 0;
        for (int i = 0; i < 4; ++i)
            stored |= static_cast<uint32_t>(block[kCrcPos + static_cast<size_t>(i)]) << (8 * i);
        const uint32_t crc =
            CalcCrc32(block.data() + kVersionPos, static_cast<int>(block.size() - kVersionPos));
        const unsigned version = block[kVersionPos] | block[kVersionPos + 1] << 8;
        std::u16string user;
        std::u16string password;
        size_t pos = kTextPos;
        if (crc != stored)
            result = CfgLoadDamaged;
        else if (version > kVersion)
            result = CfgLoadNewer;
        else if (!ReadText(block, pos, user) || !ReadText(block, pos, password))
            result = CfgLoadDamaged;
        else {
            // A text with an unpaired surrogate reads as empty.
            DecodeUtf16(user, User);
            DecodeUtf16(password, Password);
        }
        if (!user.empty())
            Wipe(&user[0], user.size() * sizeof(char16_t));
        if (!password.empty())
            Wipe(&password[0], password.size() * sizeof(char16_t));
    }
    Wipe(block.data(), block.size());
    Wipe(&bytes[0], bytes.size());
    return result;
}
