#pragma once
// The Whirlpool hash (ISO/IEC 10118-3, final version) from which the access file's cipher key
// is derived.

// Writes the 64-byte digest of the length bytes at data. Inputs up to 2^29 - 1 bytes.
void WhirlpoolHash(const unsigned char* data, unsigned length, unsigned char digest[64]);
