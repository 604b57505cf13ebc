// The MDC block cipher: a three-round Feistel network whose round function is one MD5
// compression of (half block || key half) from the MD5 initial value.
#include "Md5Block.h"
#include "Tavrik32.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

namespace {

using Block = std::array<unsigned char, 32>;
using Key = std::array<unsigned char, 96>;
using Half = std::array<unsigned char, 16>;

// The phrase and its terminating zero take the first 30 bytes, so every byte from 30 to 95, the
// whole second key half included, is zero.
Key SystemKey()
{
    Key key{};
    const char pass[] = "Vecer pada hmla nad lukami rk";
    std::memcpy(key.data(), pass, sizeof pass);
    return key;
}

Block Encrypt(const Block& in, const Key& key)
{
    Block out{};
    mdc_encrypt(in.data(), out.data(), key.data());
    return out;
}

Block Decrypt(const Block& in, const Key& key)
{
    Block out{};
    mdc_decrypt(in.data(), out.data(), key.data());
    return out;
}

// The round function as described: 64-byte block X || K, one compression, state out LE.
Half RoundByCompression(const unsigned char* x, const unsigned char* k)
{
    // X is 16 bytes and the key half 48, exactly one 64-byte block, so nothing is padded; the four
    // state words are read out lowest byte first.
    unsigned char block[64];
    std::memcpy(block, x, 16);
    std::memcpy(block + 16, k, 48);
    uint32_t s[4] = {tavrik::Md5Init[0], tavrik::Md5Init[1], tavrik::Md5Init[2],
                     tavrik::Md5Init[3]};
    tavrik::Md5CompressBytes(s, block);
    Half h{};
    for (int i = 0; i < 16; ++i)
        h[i] = static_cast<unsigned char>(s[i / 4] >> (8 * (i % 4)));
    return h;
}

// The wrong round function: a complete MD5 digest (with padding) of the same 64 bytes.
Half RoundByDigest(const unsigned char* x, const unsigned char* k)
{
    // The same 64 bytes padded as a whole message: 0x80 at byte 64, the bit count 512
    // little-endian at bytes 120 to 127, two compressions. The test expects a different ciphertext
    // from it, so it tells the two round functions apart.
    unsigned char block[128] = {};
    std::memcpy(block, x, 16);
    std::memcpy(block + 16, k, 48);
    block[64] = 0x80;
    const uint64_t bits = 512;
    for (int i = 0; i < 8; ++i)
        block[120 + i] = static_cast<unsigned char>(bits >> (8 * i));
    uint32_t s[4] = {tavrik::Md5Init[0], tavrik::Md5Init[1], tavrik::Md5Init[2],
                     tavrik::Md5Init[3]};
    tavrik::Md5CompressBytes(s, block);
    tavrik::Md5CompressBytes(s, block + 64);
    Half h{};
    for (int i = 0; i < 16; ++i)
        h[i] = static_cast<unsigned char>(s[i / 4] >> (8 * (i % 4)));
    return h;
}

template <typename RoundFn> Block FeistelEncrypt(const Block& in, const Key& key, RoundFn f)
{
    Half l0, r0;
    std::memcpy(l0.data(), in.data(), 16);
    std::memcpy(r0.data(), in.data() + 16, 16);
    auto xorInto = [](Half a, const Half& b) {
        for (int i = 0; i < 16; ++i)
            a[i] ^= b[i];
        return a;
    };
    // Three rounds: the first and last use key bytes 0 to 47, the middle one bytes 48 to 95.
    const Half r1 = xorInto(r0, f(l0.data(), key.data()));
    const Half l1 = xorInto(l0, f(r1.data(), key.data() + 48));
    const Half r2 = xorInto(r1, f(l1.data(), key.data()));
    // The output is R2 || L1, the halves crossed, and mdc_encrypt must match it byte for byte.
    Block out{};
    std::memcpy(out.data(), r2.data(), 16);
    std::memcpy(out.data() + 16, l1.data(), 16);
    return out;
}

Block RandomBlock(std::mt19937& rng)
{
    Block b{};
    for (auto& c : b)
        c = static_cast<unsigned char>(rng());
    return b;
}

Key RandomKey(std::mt19937& rng)
{
    Key k{};
    for (auto& c : k)
        c = static_cast<unsigned char>(rng());
    return k;
}

TEST(Mdc, EncryptionIsTheFeistelNetworkOfOneCompressionPerRound)
{
    std::mt19937 rng(1);
    for (int i = 0; i < 50; ++i) {
        const Block in = RandomBlock(rng);
        // Odd passes take a random key, even ones the fixed key, 25 of each.
        const Key key = i % 2 ? RandomKey(rng) : SystemKey();
        EXPECT_EQ(Encrypt(in, key), FeistelEncrypt(in, key, RoundByCompression));
        EXPECT_NE(Encrypt(in, key), FeistelEncrypt(in, key, RoundByDigest));
    }
}

TEST(Mdc, DecryptRestoresEveryBlock)
{
    std::mt19937 rng(2);
    // Two fixed cases plus 200 random blocks; every third random block (i = 0, 3, 6, ...) is
    // paired with an all-zero key, the rest with random keys.
    std::vector<std::pair<Block, Key>> cases = {{Block{}, Key{}}, {Block{}, SystemKey()}};
    for (int i = 0; i < 200; ++i)
        cases.push_back({RandomBlock(rng), i % 3 ? RandomKey(rng) : Key{}});
    for (const auto& [block, key] : cases)
        EXPECT_EQ(Decrypt(Encrypt(block, key), key), block);
}

TEST(Mdc, SourceAndDestinationMayBeTheSameBuffer)
{
    std::mt19937 rng(3);
    const Block original = RandomBlock(rng);
    const Key key = SystemKey();
    Block b = original;
    // Encrypting and then decrypting in place must give the same bytes as the separate-buffer
    // calls.
    mdc_encrypt(b.data(), b.data(), key.data());
    EXPECT_EQ(b, Encrypt(original, key));
    mdc_decrypt(b.data(), b.data(), key.data());
    EXPECT_EQ(b, original);
}

TEST(Mdc, EqualBlocksGiveEqualOutput)
{
    const Block in{'s', 'a', 'm', 'e'};
    EXPECT_EQ(Encrypt(in, SystemKey()), Encrypt(in, SystemKey()));
}

TEST(Mdc, OneChangedSourceByteChangesBothHalves)
{
    std::mt19937 rng(4);
    for (int pos = 0; pos < 32; ++pos) {
        // The lowest bit is flipped at each of the 32 positions; a change in either input half
        // reaches R1 in the first round and then L1 and R2, so both output halves must differ.
        Block a = RandomBlock(rng);
        Block b = a;
        b[pos] ^= 0x01;
        const Block ea = Encrypt(a, SystemKey()), eb = Encrypt(b, SystemKey());
        EXPECT_NE(std::memcmp(ea.data(), eb.data(), 16), 0) << pos;
        EXPECT_NE(std::memcmp(ea.data() + 16, eb.data() + 16, 16), 0) << pos;
    }
}

TEST(Mdc, SecondKeyHalfTakesPartInTheMiddleRound)
{
    const Block in{};
    // Positions 48, 55, ..., 90, seven in the second key half and all zero in the fixed key, are
    // set to 1 in turn; that half is used only in the middle round.
    for (int pos = 48; pos < 96; pos += 7) {
        Key key = SystemKey();
        key[pos] = 1;
        EXPECT_NE(Encrypt(in, key), Encrypt(in, SystemKey())) << pos;
    }
}

} // namespace
