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

/* An instance; null is never a valid handle. */
typedef void* TSL_HANDLE;

/* Completion callback of an asynchronous run, called on the worker thread
   with the user value given to tslStartEx. */
typedef void(TSL_CALL* tsl_completion)(void* userValue);

/* Detection modes of tslInitalizeEx. */
#define TSL_MODE_AUTOMATIC 1
#define TSL_MODE_FILES_AND_REGISTRY 2
#define TSL_MODE_SECURITY_CENTER 3

/* Field flags of the results texts: company, product, the two state digits
   (protection, up to date), an empty field after each product. */
#define TSL_FIELD_COMPANY 1u
#define TSL_FIELD_PRODUCT 2u
#define TSL_FIELD_STATE 4u
#define TSL_FIELD_SEPARATOR 8u

#ifdef __cplusplus
extern "C" {
#endif

TSL_API TSL_HANDLE TSL_CALL tslCreate(void);
/* Stops a run under way and waits for the calls that other threads are making
   with the handle, and for its completion callbacks, to return. Does nothing
   from inside the instance's own completion callback. */
TSL_API void TSL_CALL tslDestroy(TSL_HANDLE handle);
TSL_API int32_t TSL_CALL tslDatabaseVersion(TSL_HANDLE handle);
/* The blob is read in place later, by the next initialisation: keep it alive
   and unchanged until then. */
TSL_API int32_t TSL_CALL tslDatabaseUpdate(TSL_HANDLE handle, const uint8_t* blob, uint32_t blobSize,
                                           const uint8_t* signature, uint32_t signatureLength);
TSL_API int32_t TSL_CALL tslSetVendorFilters(TSL_HANDLE handle, uint32_t filterMode,
                                             uint32_t hideDefender, uint32_t vendorId,
                                             uint32_t versionId);
TSL_API int32_t TSL_CALL tslInitalize(TSL_HANDLE handle, int32_t async);
/* The options mask is process-wide: the last call wins for every instance. */
TSL_API int32_t TSL_CALL tslInitalizeEx(TSL_HANDLE handle, int32_t mode, uint32_t options,
                                        int32_t async);
TSL_API int32_t TSL_CALL tslStart(TSL_HANDLE handle);
/* The completion callback may start the next run: it begins at once on a new
   worker thread, so the callback may wait for that run's own completion call,
   or stop it. A start from any other thread waits until the callbacks under
   way have returned. */
TSL_API int32_t TSL_CALL tslStartEx(TSL_HANDLE handle, tsl_completion callback, void* userValue);
TSL_API int32_t TSL_CALL tslStop(TSL_HANDLE handle);
TSL_API int32_t TSL_CALL tslIsRunning(TSL_HANDLE handle);
/* *length: the buffer's capacity on entry; the text's length + 1 on return
   (bytes in the ANSI code page, or UTF-16 units). */
TSL_API int32_t TSL_CALL tslGetResultsA(TSL_HANDLE handle, uint32_t fieldFlags, char* buffer,
                                        uint32_t* length);
TSL_API int32_t TSL_CALL tslGetResultsW(TSL_HANDLE handle, uint32_t fieldFlags, tsl_wchar* buffer,
                                        uint32_t* length);
TSL_API int32_t TSL_CALL tslShouldDisableProtectedService(TSL_HANDLE handle);

#ifdef __cplusplus
}
#endif

#endif
