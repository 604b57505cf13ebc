// Checks and input decoding shared by the fuzz targets.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

[[noreturn]] inline void Fail(int line)
{
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// Reads a length-prefixed piece of the input.
inline QByteArray Take(const uint8_t*& data, size_t& size, size_t max)
{
    if (size == 0)
        return {};
    size_t n = data[0] % (max + 1);
    ++data;
    --size;
    if (n > size)
        n = size;
    QByteArray piece(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
    data += n;
    size -= n;
    return piece;
}

} // namespace FuzzSupport

// Aborts (a finding for the fuzzer) when the condition does not hold.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzSupport::Fail(__LINE__);                                                           \
    } while (false)
