/*
 * Computes the CRC bit by bit; a null pointer returns the start value unchanged.
 */
#include "app/Crc32.h"

uint32_t CalcCrc32(const unsigned char* data, int length)
{
    uint32_t crc = 0xFFFFFFFFu;
    if (!data)
        return crc;
    for (int i = 0; i < length; ++i) {
        unsigned byte = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            if ((crc ^ byte) & 1u)
                crc = (crc >> 1) ^ 0xEDB88320u;
            else
                crc >>= 1;
            byte >>= 1;
        }
    }
    return crc;
}
