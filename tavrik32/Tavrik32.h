// Tavrik32: the 32-byte block cipher of stored sketch files and the number <-> text
// conversions of stored numbers. Plain C interface; the library keeps no state and
// allocates nothing for the caller.
#ifndef TAVRIK32_H
#define TAVRIK32_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(TAVRIK32_BUILDING)
#define TAVRIK32_API __declspec(dllexport)
#else
#define TAVRIK32_API __declspec(dllimport)
#endif
#else
#define TAVRIK32_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Enciphers the 32-byte block src into dst under the 96-byte key. The result has no meaning. */
TAVRIK32_API intptr_t mdc_encrypt(const void* src, void* dst, const void* key);

/* Deciphers the 32-byte block src into dst under the 96-byte key. The result has no meaning. */
TAVRIK32_API intptr_t mdc_decrypt(const void* src, void* dst, const void* key);

/* Writes value as decimal text with n significant digits into buf (at least n + 8 bytes)
   and returns buf. The decimal separator is always the full stop. */
TAVRIK32_API char* ftoa(double value, char* buf, int32_t n);

/* Reads the number at the start of text into *value. Returns 0 (and leaves *value alone)
   for an empty text, non-zero otherwise; unreadable text gives 0.0. */
TAVRIK32_API int32_t TextToF(const char* text, double* value);

#ifdef __cplusplus
}
#endif

#endif
