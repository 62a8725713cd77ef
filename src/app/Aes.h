#pragma once
// AES (FIPS-197) with 128-, 192- or 256-bit keys, on whole 16-byte blocks, in CBC mode or each
// block on its own. No padding is added or removed; callers supply whole blocks.

#include <cstdint>

// Owned by the caller; zero-fill it before AesInit.
struct TAesContext
{
    uint32_t encKeys[60]; // expanded key (44, 52 or 60 words used)
    uint32_t decKeys[60]; // round keys of the equivalent inverse cipher
    uint32_t chain[4];    // CBC chaining value, each word four bytes most significant first
    uint8_t rounds;       // 10, 12 or 14
    bool cbc;
};

// iv (16 bytes) may be null: the chaining value then stays what the context held. keyLength is
// in bytes. -1 for a null context or key or a key length other than 16, 24, 32; else 0.
int AesInit(TAesContext* ctx, const unsigned char* iv, const unsigned char* key, int keyLength, bool cbc);

// Both work in place (in == out allowed) and continue the chain where the last call stopped.
// -1 for a null pointer, an uninitialised context or a length that is not a multiple of 16
// (then nothing is written and the chain is unchanged); otherwise the length.
int AesEncrypt(TAesContext* ctx, const unsigned char* in, unsigned char* out, unsigned length);
int AesDecrypt(TAesContext* ctx, const unsigned char* in, unsigned char* out, unsigned length);
