/*
 * Md5Compress runs the 64 steps of MD5 on working copies of the four chaining words and then adds
 * them back into state. The steps form four rounds of sixteen, and each round has its own
 * auxiliary function, message-word order and shift amounts. Md5CompressBytes only turns a 64-byte
 * block into sixteen little-endian words before calling Md5Compress. The helpers and the step
 * macro are local to this file.
 */
#include "Md5Block.h"

#include <cstring>

namespace tavrik {

namespace {

inline uint32_t Rotl(uint32_t x, int s)
{
    // s must lie in 1..31, because s = 0 would shift by 32, which is undefined for a 32-bit value;
    // the steps below use only shifts from 4 to 23.
    return (x << s) | (x >> (32 - s));
}

// The four auxiliary functions of RFC 1321 in forms that need fewer operations;
// each is bit for bit the function of the RFC.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z)
{
    // Where a bit of x is 1 this gives y's bit (z ^ y ^ z), and where it is 0 it gives z's bit.
    return z ^ (x & (y ^ z));
}
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z)
{
    // Where a bit of z is 1 this gives x's bit, and otherwise y's bit.
    return y ^ (z & (x ^ y));
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z)
{
    return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z)
{
    return y ^ (x | ~z);
}

// Expands to two bare statements with no braces, so it is only usable as a whole statement.
// Unsigned arithmetic wraps, which gives the addition modulo 2^32.
#define MD5_STEP(f, a, b, c, d, x, t, s)                                                           \
    a += f(b, c, d) + (x) + (t);                                                                   \
    a = Rotl(a, s) + b;

} // namespace

void Md5Compress(uint32_t state[4], const uint32_t m[16])
{
    // State keeps its incoming value for the final addition. Rotating the argument names (a,b,c,d,
    // then d,a,b,c, ...) updates a different word at each step without moving any values.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Message word order per round: i in round 1, (1+5i) mod 16 in round 2, (5+3i) mod 16 in round
    // 3 and 7i mod 16 in round 4. For example, round 2 starts with words 1, 6, 11, 0.
    MD5_STEP(F, a, b, c, d, m[0], 0xd76aa478u, 7)
    MD5_STEP(F, d, a, b, c, m[1], 0xe8c7b756u, 12)
    MD5_STEP(F, c, d, a, b, m[2], 0x242070dbu, 17)
    MD5_STEP(F, b, c, d, a, m[3], 0xc1bdceeeu, 22)
    MD5_STEP(F, a, b, c, d, m[4], 0xf57c0fafu, 7)
    MD5_STEP(F, d, a, b, c, m[5], 0x4787c62au, 12)
    MD5_STEP(F, c, d, a, b, m[6], 0xa8304613u, 17)
    MD5_STEP(F, b, c, d, a, m[7], 0xfd469501u, 22)
    MD5_STEP(F, a, b, c, d, m[8], 0x698098d8u, 7)
    MD5_STEP(F, d, a, b, c, m[9], 0x8b44f7afu, 12)
    MD5_STEP(F, c, d, a, b, m[10], 0xffff5bb1u, 17)
    MD5_STEP(F, b, c, d, a, m[11], 0x895cd7beu, 22)
    MD5_STEP(F, a, b, c, d, m[12], 0x6b901122u, 7)
    MD5_STEP(F, d, a, b, c, m[13], 0xfd987193u, 12)
    MD5_STEP(F, c, d, a, b, m[14], 0xa679438eu, 17)
    MD5_STEP(F, b, c, d, a, m[15], 0x49b40821u, 22)

    MD5_STEP(G, a, b, c, d, m[1], 0xf61e2562u, 5)
    MD5_STEP(G, d, a, b, c, m[6], 0xc040b340u, 9)
    MD5_STEP(G, c, d, a, b, m[11], 0x265e5a51u, 14)
    MD5_STEP(G, b, c, d, a, m[0], 0xe9b6c7aau, 20)
    MD5_STEP(G, a, b, c, d, m[5], 0xd62f105du, 5)
    MD5_STEP(G, d, a, b, c, m[10], 0x02441453u, 9)
    MD5_STEP(G, c, d, a, b, m[15], 0xd8a1e681u, 14)
    MD5_STEP(G, b, c, d, a, m[4], 0xe7d3fbc8u, 20)
    MD5_STEP(G, a, b, c, d, m[9], 0x21e1cde6u, 5)
    MD5_STEP(G, d, a, b, c, m[14], 0xc33707d6u, 9)
    MD5_STEP(G, c, d, a, b, m[3], 0xf4d50d87u, 14)
    MD5_STEP(G, b, c, d, a, m[8], 0x455a14edu, 20)
    MD5_STEP(G, a, b, c, d, m[13], 0xa9e3e905u, 5)
    MD5_STEP(G, d, a, b, c, m[2], 0xfcefa3f8u, 9)
    MD5_STEP(G, c, d, a, b, m[7], 0x676f02d9u, 14)
    MD5_STEP(G, b, c, d, a, m[12], 0x8d2a4c8au, 20)

    MD5_STEP(H, a, b, c, d, m[5], 0xfffa3942u, 4)
    MD5_STEP(H, d, a, b, c, m[8], 0x8771f681u, 11)
    MD5_STEP(H, c, d, a, b, m[11], 0x6d9d6122u, 16)
    MD5_STEP(H, b, c, d, a, m[14], 0xfde5380cu, 23)
    MD5_STEP(H, a, b, c, d, m[1], 0xa4beea44u, 4)
    MD5_STEP(H, d, a, b, c, m[4], 0x4bdecfa9u, 11)
    MD5_STEP(H, c, d, a, b, m[7], 0xf6bb4b60u, 16)
    MD5_STEP(H, b, c, d, a, m[10], 0xbebfbc70u, 23)
    MD5_STEP(H, a, b, c, d, m[13], 0x289b7ec6u, 4)
    MD5_STEP(H, d, a, b, c, m[0], 0xeaa127fau, 11)
    MD5_STEP(H, c, d, a, b, m[3], 0xd4ef3085u, 16)
    MD5_STEP(H, b, c, d, a, m[6], 0x04881d05u, 23)
    MD5_STEP(H, a, b, c, d, m[9], 0xd9d4d039u, 4)
    MD5_STEP(H, d, a, b, c, m[12], 0xe6db99e5u, 11)
    MD5_STEP(H, c, d, a, b, m[15], 0x1fa27cf8u, 16)
    MD5_STEP(H, b, c, d, a, m[2], 0xc4ac5665u, 23)

    MD5_STEP(I, a, b, c, d, m[0], 0xf4292244u, 6)
    MD5_STEP(I, d, a, b, c, m[7], 0x432aff97u, 10)
    MD5_STEP(I, c, d, a, b, m[14], 0xab9423a7u, 15)
    MD5_STEP(I, b, c, d, a, m[5], 0xfc93a039u, 21)
    MD5_STEP(I, a, b, c, d, m[12], 0x655b59c3u, 6)
    MD5_STEP(I, d, a, b, c, m[3], 0x8f0ccc92u, 10)
    MD5_STEP(I, c, d, a, b, m[10], 0xffeff47du, 15)
    MD5_STEP(I, b, c, d, a, m[1], 0x85845dd1u, 21)
    MD5_STEP(I, a, b, c, d, m[8], 0x6fa87e4fu, 6)
    MD5_STEP(I, d, a, b, c, m[15], 0xfe2ce6e0u, 10)
    MD5_STEP(I, c, d, a, b, m[6], 0xa3014314u, 15)
    MD5_STEP(I, b, c, d, a, m[13], 0x4e0811a1u, 21)
    MD5_STEP(I, a, b, c, d, m[4], 0xf7537e82u, 6)
    MD5_STEP(I, d, a, b, c, m[11], 0xbd3af235u, 10)
    MD5_STEP(I, c, d, a, b, m[2], 0x2ad7d2bbu, 15)
    MD5_STEP(I, b, c, d, a, m[9], 0xeb86d391u, 21)

    state[0] += a;
    // This feed-forward addition makes successive calls chain, so each block is absorbed into the
    // result of the one before it.
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// block needs 64 readable bytes but no particular alignment. The result does not depend on the
// host's byte order, because words are assembled byte by byte.
void Md5CompressBytes(uint32_t state[4], const unsigned char block[64])
{
    uint32_t m[16];
    // Word i comes from bytes 4i..4i+3. For example, the bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLe32(block + 4 * i);
    Md5Compress(state, m);
}

} // namespace tavrik
