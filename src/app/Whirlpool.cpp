#include "app/Whirlpool.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kRounds = 10;

// Multiplication in GF(2^8) with the reduction polynomial x^8 + x^4 + x^3 + x^2 + 1.
uint8_t GfMul(uint8_t a, uint8_t b)
{
    unsigned result = 0;
    unsigned x = a;
    while (b) {
        if (b & 1u)
            result ^= x;
        x <<= 1;
        if (x & 0x100u)
            x ^= 0x11Du;
        b = static_cast<uint8_t>(b >> 1);
    }
    return static_cast<uint8_t>(result);
}

// The substitution box, the round constants and the row multiples of the diffusion matrix,
// built once from the standard's definitions.
struct TTables
{
    uint8_t sbox[256];
    // mul[k][x] = x times the k-th entry of the circulant row 1, 1, 4, 1, 8, 5, 2, 9.
    uint8_t mul[8][256];
    uint8_t rc[kRounds][8]; // first row of each round constant; the other rows are zero

    TTables()
    {
        // The box is composed of the 4-bit mini-boxes E, its inverse and R.
        static const uint8_t E[16] = {0x1, 0xB, 0x9, 0xC, 0xD, 0x6, 0xF, 0x3,
                                      0xE, 0x8, 0x7, 0x4, 0xA, 0x2, 0x5, 0x0};
        static const uint8_t R[16] = {0x7, 0xC, 0xB, 0xD, 0xE, 0x4, 0x9, 0xF,
                                      0x6, 0x3, 0x8, 0xA, 0x2, 0x5, 0x1, 0x0};
        uint8_t Einv[16];
        for (int i = 0; i < 16; ++i)
            Einv[E[i]] = static_cast<uint8_t>(i);
        for (int u = 0; u < 256; ++u) {
            const uint8_t a = E[u >> 4];
            const uint8_t b = Einv[u & 0xF];
            const uint8_t c = R[a ^ b];
            sbox[u] = static_cast<uint8_t>(E[a ^ c] << 4 | Einv[b ^ c]);
        }
        static const uint8_t row[8] = {1, 1, 4, 1, 8, 5, 2, 9};
        for (int k = 0; k < 8; ++k)
            for (int x = 0; x < 256; ++x)
                mul[k][x] = GfMul(static_cast<uint8_t>(x), row[k]);
        for (int r = 0; r < kRounds; ++r)
            for (int j = 0; j < 8; ++j)
                rc[r][j] = sbox[8 * r + j];
    }
};

const TTables& Tables()
{
    static const TTables tables;
    return tables;
}

// One round function rho[k] on the 8x8 state (row-major): substitution, cyclic shift of
// column j down by j, row mixing with the circulant matrix, then the key added.
void Round(const TTables& t, const uint8_t in[64], const uint8_t key[64], uint8_t out[64])
{
    uint8_t shifted[64];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            shifted[8 * i + j] = t.sbox[in[8 * ((i - j + 8) & 7) + j]];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            uint8_t v = key[8 * i + j];
            for (int k = 0; k < 8; ++k)
                v ^= t.mul[(j - k + 8) & 7][shifted[8 * i + k]];
            out[8 * i + j] = v;
        }
}

// Miyaguchi-Preneel step: H = W_H(block) ^ H ^ block.
void Compress(uint8_t hash[64], const uint8_t block[64])
{
    const TTables& t = Tables();
    uint8_t key[64];
    uint8_t state[64];
    uint8_t next[64];
    std::memcpy(key, hash, 64);
    for (int i = 0; i < 64; ++i)
        state[i] = block[i] ^ key[i];
    for (int r = 0; r < kRounds; ++r) {
        uint8_t constant[64] = {};
        std::memcpy(constant, t.rc[r], 8);
        Round(t, key, constant, next);
        std::memcpy(key, next, 64);
        Round(t, state, key, next);
        std::memcpy(state, next, 64);
    }
    for (int i = 0; i < 64; ++i)
        hash[i] ^= state[i] ^ block[i];
}

} // namespace

void WhirlpoolHash(const unsigned char* data, unsigned length, unsigned char digest[64])
{
    uint8_t hash[64] = {};
    unsigned done = 0;
    while (length - done >= 64) {
        Compress(hash, data + done);
        done += 64;
    }

    // Padding: 0x80, zeros, and the bit length big-endian at the end of a 32-byte length field.
    uint8_t block[64] = {};
    const unsigned rest = length - done;
    if (rest > 0)
        std::memcpy(block, data + done, rest);
    block[rest] = 0x80;
    if (rest + 1 > 32) {
        Compress(hash, block);
        std::memset(block, 0, sizeof block);
    }
    const uint64_t bits = static_cast<uint64_t>(length) * 8u;
    for (int i = 0; i < 8; ++i)
        block[63 - i] = static_cast<uint8_t>(bits >> (8 * i));
    Compress(hash, block);
    std::memcpy(digest, hash, 64);
}
