// The MD5 compression function of RFC 1321: one 64-byte block absorbed into a chaining value,
// including the final addition of the incoming chaining value. No padding, no length block.
#pragma once

#include <cstdint>

namespace tavrik {

// RFC 1321 initial chaining value A, B, C, D.
inline constexpr uint32_t Md5Init[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// A 32-bit word stored little-endian, as MD5 reads its message and writes its state.
inline uint32_t LoadLe32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Absorbs the sixteen little-endian message words m into state.
void Md5Compress(uint32_t state[4], const uint32_t m[16]);

// Absorbs one 64-byte block (read as sixteen little-endian words) into state.
void Md5CompressBytes(uint32_t state[4], const unsigned char block[64]);

} // namespace tavrik
