// The MDC block cipher: a three-round Feistel network on 32-byte blocks whose round
// function is one MD5 compression of (half block, key half) from the MD5 initial value.
#include "Md5Block.h"
#include "Tavrik32.h"

#include <cstring>

namespace {

using tavrik::LoadLe32;
using tavrik::Md5Compress;
using tavrik::Md5Init;

struct Half
{
    uint32_t w[4];
};

inline void StoreLe32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline Half LoadHalf(const unsigned char* p)
{
    return {{LoadLe32(p), LoadLe32(p + 4), LoadLe32(p + 8), LoadLe32(p + 12)}};
}

inline void StoreHalf(unsigned char* p, const Half& h)
{
    for (int i = 0; i < 4; ++i)
        StoreLe32(p + 4 * i, h.w[i]);
}

// A key half as the twelve message words 4..15 of the round function's block.
struct KeyHalf
{
    uint32_t w[12];
};

inline KeyHalf LoadKeyHalf(const unsigned char* p)
{
    KeyHalf k;
    for (int i = 0; i < 12; ++i)
        k.w[i] = LoadLe32(p + 4 * i);
    return k;
}

// Returns x XOR F(r, k): F is the chaining value after one compression of the 64-byte
// block r || k, started from the MD5 initial value.
inline Half XorRound(const Half& x, const Half& r, const KeyHalf& k)
{
    uint32_t m[16];
    std::memcpy(m, r.w, sizeof r.w);
    std::memcpy(m + 4, k.w, sizeof k.w);
    uint32_t s[4] = {Md5Init[0], Md5Init[1], Md5Init[2], Md5Init[3]};
    Md5Compress(s, m);
    return {{x.w[0] ^ s[0], x.w[1] ^ s[1], x.w[2] ^ s[2], x.w[3] ^ s[3]}};
}

} // namespace

extern "C" intptr_t mdc_encrypt(const void* src, void* dst, const void* key)
{
    const auto* in = static_cast<const unsigned char*>(src);
    const auto* kb = static_cast<const unsigned char*>(key);
    const KeyHalf k1 = LoadKeyHalf(kb), k2 = LoadKeyHalf(kb + 48);
    const Half l0 = LoadHalf(in), r0 = LoadHalf(in + 16);
    const Half r1 = XorRound(r0, l0, k1);
    const Half l1 = XorRound(l0, r1, k2);
    const Half r2 = XorRound(r1, l1, k1);
    auto* out = static_cast<unsigned char*>(dst);
    StoreHalf(out, r2);
    StoreHalf(out + 16, l1);
    return 0;
}

extern "C" intptr_t mdc_decrypt(const void* src, void* dst, const void* key)
{
    const auto* in = static_cast<const unsigned char*>(src);
    const auto* kb = static_cast<const unsigned char*>(key);
    const KeyHalf k1 = LoadKeyHalf(kb), k2 = LoadKeyHalf(kb + 48);
    const Half c0 = LoadHalf(in), c1 = LoadHalf(in + 16);
    const Half t = XorRound(c0, c1, k1);
    const Half p0 = XorRound(c1, t, k2);
    const Half p1 = XorRound(t, p0, k1);
    auto* out = static_cast<unsigned char*>(dst);
    StoreHalf(out, p0);
    StoreHalf(out + 16, p1);
    return 0;
}
