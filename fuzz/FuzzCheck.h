// CHECK for the fuzz targets: a failed condition names its line and aborts, so that libFuzzer
// keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzCheckFailed(int line)
{
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzCheckFailed(__LINE__);                                                             \
    } while (false)
