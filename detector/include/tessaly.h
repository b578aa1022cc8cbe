/* tessaly: security-product detection library, exported C interface.
   Every export uses the standard calling convention on 32-bit Windows and is
   exported by its undecorated name. No exception crosses this interface. */
#ifndef TESSALY_H
#define TESSALY_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
typedef wchar_t tsl_wchar; /* UTF-16 unit */
#define TSL_CALL __stdcall
#ifdef TESSALY_BUILD
#define TSL_API __declspec(dllexport)
#else
#define TSL_API __declspec(dllimport)
#endif
#else
#ifdef __cplusplus
typedef char16_t tsl_wchar;
#else
typedef uint16_t tsl_wchar;
#endif
#define TSL_CALL
#define TSL_API __attribute__((visibility("default")))
#endif

/* Result codes of the exports. */
#define TSL_OK 0
#define TSL_FAILED (-1)
#define TSL_INTERNAL_ERROR (-2)

#endif
