/*
 * Implements AES encryption and decryption on whole 16-byte blocks. AesInit expands the key into
 * encKeys, copies it to decKeys and passes the inner round keys through InvMixColumns. It then
 * stores the round count, the CBC flag and an optional chaining value in the caller's context.
 * AesEncrypt and AesDecrypt check the context with Usable, then walk the buffer block by block
 * through EncryptBlock or DecryptBlock, which share the lazily built substitution boxes. In CBC
 * mode they carry ctx->chain from block to block and from call to call.
 */
#include "app/Aes.h"

#include <cstring>

namespace {

// Multiplies by x in GF(2^8): shift left, and when the top bit falls out, reduce by 0x1B; e.g.
// 0x80 shifts to 0x00 and becomes 0x1B.
uint8_t XTime(uint8_t x)
{
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
uint8_t GfMul(uint8_t a, uint8_t b)
{
    // Shift-and-add: for each set bit of b, XORs in a times that power of x; e.g. GfMul(a, 3)
    // equals XTime(a) ^ a.
    uint8_t result = 0;
    while (b) {
        if (b & 1)
            result ^= a;
        a = XTime(a);
        b = static_cast<uint8_t>(b >> 1);
    }
    return result;
}

// The substitution box and its inverse, built once from the standard's definition
// (multiplicative inverse followed by the affine map).
struct TBoxes
{
    uint8_t sbox[256];
    uint8_t inv[256];

    TBoxes()
    {
        for (int x = 0; x < 256; ++x) {
            uint8_t b = 0;
            // Brute-force search for the multiplicative inverse of x; x = 0 has none, keeps b = 0,
            // and the affine map turns it into 0x63.
            for (int y = 1; y < 256 && x != 0; ++y) {
                if (GfMul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    b = static_cast<uint8_t>(y);
                    break;
                }
            }
            unsigned s = b;
            // Affine map: b XORed with its left rotations by 1 to 4 bits, then with 0x63 below.
            for (int shift = 1; shift <= 4; ++shift)
                s ^= static_cast<unsigned>((b << shift) | (b >> (8 - shift))) & 0xFFu;
            sbox[x] = static_cast<uint8_t>(s ^ 0x63u);
        }
        // Every inv entry is filled because sbox is a permutation of 0..255.
        for (int x = 0; x < 256; ++x)
            inv[sbox[x]] = static_cast<uint8_t>(x);
    }
};

const TBoxes& Boxes()
{
    // A function-local static, so the tables are built once on first use, even when first calls
    // run concurrently.
    static const TBoxes boxes;
    return boxes;
}

uint32_t SubWord(const TBoxes& b, uint32_t w)
{
    return static_cast<uint32_t>(b.sbox[w >> 24]) << 24 |
           static_cast<uint32_t>(b.sbox[(w >> 16) & 0xFF]) << 16 |
           static_cast<uint32_t>(b.sbox[(w >> 8) & 0xFF]) << 8 | b.sbox[w & 0xFF];
}

// The state is the block's 16 bytes in input order: byte r + 4c is row r of column c.
void AddRoundKey(uint8_t s[16], const uint32_t* w)
{
    // Word w[c] holds column c most significant byte first, so row r comes from the shift 24 - 8r.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            s[4 * c + r] ^= static_cast<uint8_t>(w[c] >> (24 - 8 * r));
}

void MixColumn(uint8_t* a, const uint8_t m[4])
{
    const uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    // Multiplies the column by the circulant matrix whose first row is m: kMix gives MixColumns,
    // kInvMix gives InvMixColumns.
    a[0] = GfMul(a0, m[0]) ^ GfMul(a1, m[1]) ^ GfMul(a2, m[2]) ^ GfMul(a3, m[3]);
    a[1] = GfMul(a0, m[3]) ^ GfMul(a1, m[0]) ^ GfMul(a2, m[1]) ^ GfMul(a3, m[2]);
    a[2] = GfMul(a0, m[2]) ^ GfMul(a1, m[3]) ^ GfMul(a2, m[0]) ^ GfMul(a3, m[1]);
    a[3] = GfMul(a0, m[1]) ^ GfMul(a1, m[2]) ^ GfMul(a2, m[3]) ^ GfMul(a3, m[0]);
}

const uint8_t kMix[4] = {2, 3, 1, 1};
const uint8_t kInvMix[4] = {0x0E, 0x0B, 0x0D, 0x09};

void EncryptBlock(const TAesContext& ctx, uint8_t s[16])
{
    const TBoxes& b = Boxes();
    AddRoundKey(s, ctx.encKeys);
    for (int round = 1; round <= ctx.rounds; ++round) {
        uint8_t t[16];
        for (int c = 0; c < 4; ++c) // SubBytes and ShiftRows
            for (int r = 0; r < 4; ++r)
                t[4 * c + r] = b.sbox[s[4 * ((c + r) & 3) + r]];
        // The final round skips MixColumns.
        if (round != ctx.rounds)
            for (int c = 0; c < 4; ++c)
                MixColumn(t + 4 * c, kMix);
        std::memcpy(s, t, 16);
        AddRoundKey(s, ctx.encKeys + 4 * round);
    }
}

// The equivalent inverse cipher: same order of steps as the cipher, with decKeys.
void DecryptBlock(const TAesContext& ctx, uint8_t s[16])
{
    const TBoxes& b = Boxes();
    // Walks the keys downward from the last one; the inner keys were pre-mixed in AesInit, which
    // lets InvMixColumns come after AddRoundKey's usual position.
    AddRoundKey(s, ctx.decKeys + 4 * ctx.rounds);
    for (int round = ctx.rounds - 1; round >= 0; --round) {
        uint8_t t[16];
        for (int c = 0; c < 4; ++c) // InvSubBytes and InvShiftRows
            for (int r = 0; r < 4; ++r)
                t[4 * c + r] = b.inv[s[4 * ((c - r + 4) & 3) + r]];
        if (round != 0)
            for (int c = 0; c < 4; ++c)
                MixColumn(t + 4 * c, kInvMix);
        std::memcpy(s, t, 16);
        AddRoundKey(s, ctx.decKeys + 4 * round);
    }
}

bool Usable(const TAesContext* ctx, const unsigned char* in, const unsigned char* out, unsigned length)
{
    // A zero length passes, processes no block, and the callers return 0.
    return ctx && in && out && length % 16 == 0 &&
           (ctx->rounds == 10 || ctx->rounds == 12 || ctx->rounds == 14);
}

void LoadBlock(const unsigned char* p, uint32_t w[4])
{
    // Packs 16 bytes into four big-endian words, the layout of ctx->chain.
    for (int i = 0; i < 4; ++i)
        w[i] = static_cast<uint32_t>(p[4 * i]) << 24 | static_cast<uint32_t>(p[4 * i + 1]) << 16 |
               static_cast<uint32_t>(p[4 * i + 2]) << 8 | p[4 * i + 3];
}

void XorChain(uint8_t s[16], const uint32_t chain[4])
{
    for (int i = 0; i < 16; ++i)
        s[i] ^= static_cast<uint8_t>(chain[i / 4] >> (24 - 8 * (i % 4)));
}

} // namespace

int AesInit(TAesContext* ctx, const unsigned char* iv, const unsigned char* key, int keyLength, bool cbc)
{
    // keyLength 16, 24 or 32 gives nk 4, 6 or 8 words and 10, 12 or 14 rounds, so 44, 52 or 60
    // expanded words, which fit encKeys[60].
    if (!ctx || !key || (keyLength != 16 && keyLength != 24 && keyLength != 32))
        return -1;
    const TBoxes& b = Boxes();
    const int nk = keyLength / 4;
    const int rounds = nk + 6;
    const int words = 4 * (rounds + 1);
    uint32_t* w = ctx->encKeys;
    for (int i = 0; i < nk; ++i)
        w[i] = static_cast<uint32_t>(key[4 * i]) << 24 | static_cast<uint32_t>(key[4 * i + 1]) << 16 |
               static_cast<uint32_t>(key[4 * i + 2]) << 8 | key[4 * i + 3];
    uint8_t rcon = 1;
    for (int i = nk; i < words; ++i) {
        uint32_t temp = w[i - 1];
        // Every nk-th word is rotated, substituted and XORed with rcon, which XTime advances 1, 2,
        // 4 … 0x80, 0x1B.
        if (i % nk == 0) {
            temp = SubWord(b, temp << 8 | temp >> 24) ^ static_cast<uint32_t>(rcon) << 24;
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            temp = SubWord(b, temp);
        }
        w[i] = w[i - nk] ^ temp;
    }

    // Round keys of the inner rounds pass through InvMixColumns for the equivalent inverse cipher.
    std::memcpy(ctx->decKeys, ctx->encKeys, sizeof ctx->decKeys);
    // The keys of round 0 and of the last round stay unmixed, because DecryptBlock applies no
    // InvMixColumns next to them.
    for (int round = 1; round < rounds; ++round) {
        for (int c = 0; c < 4; ++c) {
            uint32_t& word = ctx->decKeys[4 * round + c];
            uint8_t col[4] = {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
                              static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
            MixColumn(col, kInvMix);
            word = static_cast<uint32_t>(col[0]) << 24 | static_cast<uint32_t>(col[1]) << 16 |
                   static_cast<uint32_t>(col[2]) << 8 | col[3];
        }
    }
    ctx->rounds = static_cast<uint8_t>(rounds);
    if (iv)
        LoadBlock(iv, ctx->chain);
    ctx->cbc = cbc;
    return 0;
}

int AesEncrypt(TAesContext* ctx, const unsigned char* in, unsigned char* out, unsigned length)
{
    if (!Usable(ctx, in, out, length))
        return -1;
    // In CBC mode each block is XORed with the previous ciphertext before encryption, and its
    // ciphertext becomes the chain for the next block or call.
    for (unsigned off = 0; off < length; off += 16) {
        uint8_t s[16];
        std::memcpy(s, in + off, 16);
        if (ctx->cbc)
            XorChain(s, ctx->chain);
        EncryptBlock(*ctx, s);
        std::memcpy(out + off, s, 16);
        if (ctx->cbc)
            LoadBlock(s, ctx->chain);
    }
    return static_cast<int>(length);
}

int AesDecrypt(TAesContext* ctx, const unsigned char* in, unsigned char* out, unsigned length)
{
    if (!Usable(ctx, in, out, length))
        return -1;
    for (unsigned off = 0; off < length; off += 16) {
        uint8_t s[16];
        std::memcpy(s, in + off, 16);
        uint32_t cipherWords[4];
        LoadBlock(s, cipherWords); // read before out (maybe the same buffer) is written
        DecryptBlock(*ctx, s);
        if (ctx->cbc) {
            XorChain(s, ctx->chain);
            // The saved ciphertext, not the decrypted block, becomes the next chain value.
            std::memcpy(ctx->chain, cipherWords, sizeof cipherWords);
        }
        std::memcpy(out + off, s, 16);
    }
    return static_cast<int>(length);
}
