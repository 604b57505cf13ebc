// The compression function against the RFC 1321 test suite, with the padding done here.
#include "Md5Block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Md5Hex(const std::string& message)
{
    std::vector<unsigned char> bytes(message.begin(), message.end());
    const uint64_t bits = uint64_t(message.size()) * 8;
    // Padding is a 0x80 byte, zeros until the length is 56 mod 64, then the bit count as 8
    // little-endian bytes; "abc" fills one 64-byte block, while the 80-digit vector grows to 81
    // bytes, is padded to 120 and ends at 128, two blocks.
    bytes.push_back(0x80);
    while (bytes.size() % 64 != 56)
        bytes.push_back(0);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));

    // Each block goes through Md5CompressBytes in order from the MD5 initial value; besides the
    // padding above there is no finishing step.
    uint32_t state[4] = {tavrik::Md5Init[0], tavrik::Md5Init[1], tavrik::Md5Init[2],
                         tavrik::Md5Init[3]};
    for (size_t off = 0; off < bytes.size(); off += 64)
        tavrik::Md5CompressBytes(state, bytes.data() + off);

    std::string hex;
    char two[3];
    // The digest is the four state words, each written lowest byte first, as two lowercase hex
    // digits per byte.
    for (uint32_t word : state) {
        for (int i = 0; i < 4; ++i) {
            std::snprintf(two, sizeof two, "%02x", (word >> (8 * i)) & 0xff);
            hex += two;
        }
    }
    return hex;
}

struct Vector
{
    const char* message;
    const char* digest;
};

class Md5Suite : public testing::TestWithParam<Vector>
{
};

TEST_P(Md5Suite, DigestOfRfc1321TestSuite)
{
    EXPECT_EQ(Md5Hex(GetParam().message), GetParam().digest);
}

// The empty message is padding alone, one block.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Suite,
    testing::Values(
        Vector{"", "d41d8cd98f00b204e9800998ecf8427e"},
        Vector{"a", "0cc175b9c0f1b6a831c399e269772661"},
        Vector{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        Vector{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Vector{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Vector{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
               "d174ab98d277d9f5a5611c2c9f419d9f"},
        Vector{"1234567890123456789012345678901234567890123456789012345678901234567890123456"
               "7890",
               "57edf4a22be3c955ac49da2e2107b67a"}));

} // namespace
