/*
 * Checks the CRC-32, Whirlpool and AES routines against standard test vectors and edge cases. The
 * CRC gives the bitwise complement of the common CRC-32, and its empty input yields the initial
 * register. Whirlpool is checked across the padding boundary and on a million bytes. AES is
 * checked on single blocks, in CBC and ECB mode, and on the arguments it refuses without changing
 * anything.
 */
#include "app/Aes.h"
#include "app/Crc32.h"
#include "app/Whirlpool.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lets the routines read a string's bytes as unsigned char; the string must outlive the pointer.
const unsigned char* Bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

TEST(Crc32Test, KnownValuesAndLengths)
{
    // The common check value of "123456789" is 0xCBF43926, and its complement is 0x340BC6D9, so
    // the result is the register without the final inversion. A length of 0 returns the initial
    // register, 0xFFFFFFFF.
    EXPECT_EQ(CalcCrc32(Bytes("123456789"), 9), 0x340BC6D9u);
    EXPECT_EQ(CalcCrc32(Bytes("123456789"), 0), 0xFFFFFFFFu);
    // A negative length is treated like zero.
    EXPECT_EQ(CalcCrc32(Bytes("123456789"), -5), 0xFFFFFFFFu);
    // The complement of the common CRC-32 of "The quick brown fox jumps over the lazy dog".
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(CalcCrc32(Bytes(fox), static_cast<int>(fox.size())), ~0x414FA339u);
}

TEST(Crc32Test, EverySingleBitFlipChangesTheSum)
{
    std::vector<unsigned char> block(48);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<unsigned char>(i * 37 + 11);
    const uint32_t crc = CalcCrc32(block.data(), static_cast<int>(block.size()));
    // Each of the 384 bits of the 48-byte block is flipped in turn, checked, and flipped back, so
    // every case starts from the original block.
    for (size_t bit = 0; bit < block.size() * 8; ++bit) {
        block[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        EXPECT_NE(CalcCrc32(block.data(), static_cast<int>(block.size())), crc) << bit;
        block[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
}

struct THashCase
{
    std::string input;
    const char* digest;
};

TEST(WhirlpoolTest, IsoTestVectors)
{
    const THashCase cases[] = {
        {"", "19FA61D75522A4669B44E39C1D2E1726C530232130D407F89AFEE0964997F7A7"
             "3E83BE698B288FEBCF88E3E03C4F0757EA8964E59B63D93708B138CC42A66EB3"},
        {"a", "8ACA2602792AEC6F11A67206531FB7D7F0DFF59413145E6973C45001D0087B42"
              "D11BC645413AEFF63A42391A39145A591A92200D560195E53B478584FDAE231A"},
        {"abc", "4E2448A4C6F486BB16B6562C73B4020BF3043E3A731BCE721AE1B303D97E6D4C"
                "7181EEBDB6C57E277D0E34957114CBD6C797FC9D95D8B582D225292076D4EEF5"},
        {"message digest", "378C84A4126E2DC6E56DCC7458377AAC838D00032230F53CE1F5700C0FFB4D3B"
                           "8421557659EF55C106B4B52AC5A4AAA692ED920052838F3362E86DBD37A8903E"},
        {"abcdefghijklmnopqrstuvwxyz", "F1D754662636FFE92C82EBB9212A484A8D38631EAD4238F5442EE13B8054E41B"
                                       "08BF2A9251C30B6A0B8AAE86177AB4A6F68F673E7207865D5D9819A3DBA4EB3B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "DC37E008CF9EE69BF11F00ED9ABA26901DD7C28CDEC066CC6AF42E40F82F3A1E"
         "08EBA26629129D8FB7CB57211B9281A65517CC879D7B962142C65F5A7AF01467"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "466EF18BABB0154D25B9D38A6414F5C08784372BCCB204D6549C4AFADB601429"
         "4D5BD8DF2A6C44E538CD047B2681A51A2C60481E88C5A20B2C2A80CF3A9A083B"},
        {"The quick brown fox jumps over the lazy dog",
         "B97DE512E91E3828B40D2B0FDCE9CEB3C4A71F9BEA8D88E75C4FA854DF36725F"
         "D2B52EB6544EDCACD6F8BEDDFEA403CB55AE31F03AD62A5EF54E42EE82C3FB35"},
        {std::string(1000000, 'a'), "0C99005BEB57EFF50A7CF005560DDF5D29057FD86B20BFD62DECA0F1CCEA4AF5"
                                    "1FC15490EDDC47AF32BB2B66C34FF9AD8C6008AD677F77126953B226E4ED8B01"},
    };
    for (const THashCase& c : cases) {
        unsigned char digest[64];
        // The million-byte case spans many 64-byte blocks of the hash.
        WhirlpoolHash(Bytes(c.input), static_cast<unsigned>(c.input.size()), digest);
        // The hex must be upper case to match; the failure message shows only the first 40
        // characters of the input.
        EXPECT_EQ(ToHex(digest, 64), c.digest) << c.input.substr(0, 40);
    }
}

TEST(WhirlpoolTest, LengthsAroundThePaddingBoundary)
{
    // 31 data bytes leave room for the length field in the same block, 32 do not; the digests
    // of neighbouring lengths must all differ.
    std::vector<std::string> seen;
    // The 39 lengths from 28 to 66 also cross the 64-byte block boundary, and each digest is
    // compared with every earlier one.
    for (unsigned n = 28; n <= 66; ++n) {
        const std::string data(n, 'x');
        unsigned char digest[64];
        WhirlpoolHash(Bytes(data), n, digest);
        const std::string hex = ToHex(digest, 64);
        for (const std::string& other : seen)
            EXPECT_NE(hex, other) << n;
        seen.push_back(hex);
    }
}

struct TBlockCase
{
    const char* key;
    const char* plain;
    const char* cipher;
};

TEST(AesTest, Fips197SingleBlocks)
{
    const TBlockCase cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const TBlockCase& c : cases) {
        const std::vector<unsigned char> key = HexU(c.key);
        std::vector<unsigned char> buf = HexU(c.plain);
        TAesContext ctx;
        std::memset(&ctx, 0, sizeof ctx);
        // The key size in bytes (16, 24 or 32) selects the variant. The last argument false means
        // no chaining, so each block is enciphered on its own, and deciphering in place must
        // restore the plaintext.
        ASSERT_EQ(AesInit(&ctx, nullptr, key.data(), static_cast<int>(key.size()), false), 0);
        EXPECT_EQ(AesEncrypt(&ctx, buf.data(), buf.data(), 16), 16);
        EXPECT_EQ(buf, HexU(c.cipher)) << c.key;
        EXPECT_EQ(AesDecrypt(&ctx, buf.data(), buf.data(), 16), 16);
        EXPECT_EQ(buf, HexU(c.plain)) << c.key;
    }
}

// Four 16-byte blocks, shared by the CBC and ECB cases.
const char* const kSp80038aPlain = "6bc1bee22e409f96e93d7e117393172a"
                                   "ae2d8a571e03ac9c9eb76fac45af8e51"
                                   "30c81c46a35ce411e5fbc1191a0a52ef"
                                   "f69f2445df4f9b17ad2b417be66c3710";
const char* const kSp80038aIv = "000102030405060708090a0b0c0d0e0f";

TEST(AesTest, Sp80038aCbcVectors)
{
    const TBlockCase cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", kSp80038aPlain,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", kSp80038aPlain,
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", kSp80038aPlain,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    const std::vector<unsigned char> iv = HexU(kSp80038aIv);
    for (const TBlockCase& c : cases) {
        const std::vector<unsigned char> key = HexU(c.key);
        const int keyLength = static_cast<int>(key.size());
        const std::vector<unsigned char> plain = HexU(c.plain);
        const std::vector<unsigned char> cipher = HexU(c.cipher);

        // In one call, out of place.
        TAesContext ctx = {};
        // Each pass initialises a zeroed context, because enciphering advances the chain that the
        // context holds.
        ASSERT_EQ(AesInit(&ctx, iv.data(), key.data(), keyLength, true), 0);
        std::vector<unsigned char> out(64);
        EXPECT_EQ(AesEncrypt(&ctx, plain.data(), out.data(), 64), 64);
        EXPECT_EQ(out, cipher) << c.key;

        // In two calls (32 bytes, then the rest), in place: the chain continues.
        ctx = {};
        ASSERT_EQ(AesInit(&ctx, iv.data(), key.data(), keyLength, true), 0);
        std::vector<unsigned char> buf = plain;
        EXPECT_EQ(AesEncrypt(&ctx, buf.data(), buf.data(), 32), 32);
        EXPECT_EQ(AesEncrypt(&ctx, buf.data() + 32, buf.data() + 32, 32), 32);
        EXPECT_EQ(buf, cipher) << c.key;

        // Deciphered in place, block by block.
        ctx = {};
        ASSERT_EQ(AesInit(&ctx, iv.data(), key.data(), keyLength, true), 0);
        // Deciphering block by block with one context carries the CBC chain from each block to the
        // next.
        for (unsigned off = 0; off < 64; off += 16)
            EXPECT_EQ(AesDecrypt(&ctx, buf.data() + off, buf.data() + off, 16), 16);
        EXPECT_EQ(buf, plain) << c.key;
    }
}

TEST(AesTest, Sp80038aEcbVector)
{
    const std::vector<unsigned char> key = HexU("2b7e151628aed2a6abf7158809cf4f3c");
    std::vector<unsigned char> buf = HexU(kSp80038aPlain);
    TAesContext ctx = {};
    ASSERT_EQ(AesInit(&ctx, HexU(kSp80038aIv).data(), key.data(), 16, false), 0); // IV unused
    EXPECT_EQ(AesEncrypt(&ctx, buf.data(), buf.data(), 64), 64);
    // The same four blocks, each enciphered on its own with the 128-bit key.
    EXPECT_EQ(buf, HexU("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                        "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"));
}

TEST(AesTest, RejectedArgumentsChangeNothing)
{
    const std::vector<unsigned char> key(32, 0x42);
    TAesContext ctx = {};
    // Among the refused arguments, 20 is not a valid key size in bytes.
    EXPECT_EQ(AesInit(&ctx, nullptr, key.data(), 20, true), -1);
    EXPECT_EQ(AesInit(&ctx, nullptr, nullptr, 32, true), -1);
    EXPECT_EQ(AesInit(nullptr, nullptr, key.data(), 32, true), -1);

    unsigned char buf[32] = {};
    EXPECT_EQ(AesEncrypt(&ctx, buf, buf, 16), -1); // not initialised

    ASSERT_EQ(AesInit(&ctx, nullptr, key.data(), 32, true), 0);
    // A 32-byte key gives 14 rounds; the 16-byte key further down gives 10.
    EXPECT_EQ(ctx.rounds, 14);
    // The context was zeroed and no IV was given, so the chain is zero.
    for (uint32_t w : ctx.chain)
        EXPECT_EQ(w, 0u);

    unsigned char copy[32];
    for (int i = 0; i < 32; ++i)
        buf[i] = static_cast<unsigned char>(i);
    std::memcpy(copy, buf, sizeof buf);
    // A length that is not a multiple of 16 and missing buffers or context give -1, and a length
    // of 0 gives 0. The memcmp and the chain check below show that none of these calls touched
    // anything.
    EXPECT_EQ(AesEncrypt(&ctx, buf, buf, 20), -1);
    EXPECT_EQ(AesDecrypt(&ctx, buf, buf, 20), -1);
    EXPECT_EQ(AesEncrypt(&ctx, buf, nullptr, 16), -1);
    EXPECT_EQ(AesDecrypt(&ctx, nullptr, buf, 16), -1);
    EXPECT_EQ(AesEncrypt(nullptr, buf, buf, 16), -1);
    EXPECT_EQ(AesEncrypt(&ctx, buf, buf, 0), 0);
    EXPECT_EQ(std::memcmp(buf, copy, sizeof buf), 0);
    for (uint32_t w : ctx.chain)
        EXPECT_EQ(w, 0u);

    // Without an IV a second init keeps the chain the context holds.
    EXPECT_EQ(AesEncrypt(&ctx, buf, buf, 16), 16);
    uint32_t chain[4];
    std::memcpy(chain, ctx.chain, sizeof chain);
    // A second init with a shorter key and no IV changes the rounds but keeps the chain.
    ASSERT_EQ(AesInit(&ctx, nullptr, key.data(), 16, true), 0);
    EXPECT_EQ(ctx.rounds, 10);
    EXPECT_EQ(std::memcmp(chain, ctx.chain, sizeof chain), 0);
}

} // namespace
