#pragma once
// The CRC-32 checksum that detects a damaged or wrongly deciphered access file.

#include <cstdint>

// CRC-32 with the reflected polynomial 0xEDB88320, start value 0xFFFFFFFF and no final XOR:
// the bitwise complement of the zlib/PNG CRC-32 ("123456789" gives 0x340BC6D9). A length of 0
// or less gives 0xFFFFFFFF. Computed bit by bit, without a table.
uint32_t CalcCrc32(const unsigned char* data, int length);
