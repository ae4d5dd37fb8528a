/* The C interface between a host application and the DataMatrix.svx symbology plug-in.
 *
 * A host loads the library, resolves GetQuorvinSVXInterface by name, calls it with
 * SVX_INTERFACE_VERSION and from then on calls only the 13 functions of the table it filled.
 * Every table function returns a 32-bit code; no exception ever crosses this boundary.
 *
 * Layouts: on 32-bit targets the records have exactly the boundary offsets (SVXMessageRecord
 * 8 bytes, SVXImageRecord 24, SVXGenParamRecord 280); on 64-bit targets the same fields in the
 * same order with native pointers and natural alignment (16, 32 and 280 bytes).
 *
 * This header is plain C99 and may be included from C and C++.
 */
#ifndef SVX_INTERFACE_H
#define SVX_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calling convention of the exported entry and of every table function: cdecl on 32-bit
 * Windows (arguments on the stack, removed by the caller), the platform default elsewhere. */
#if defined(_WIN32) && !defined(_WIN64)
#define SVX_CALL __cdecl
#else
#define SVX_CALL
#endif

/* Marks the one exported function. Hosts resolve it at run time, so for them it is empty. */
#if defined(SVX_BUILDING_PLUGIN)
#if defined(_WIN32)
#define SVX_EXPORT __declspec(dllexport)
#else
#define SVX_EXPORT __attribute__((visibility("default")))
#endif
#else
#define SVX_EXPORT
#endif

/* The only interface version the plug-in accepts. */
#define SVX_INTERFACE_VERSION 0x7000

/* The four-character code of the Data Matrix encoder: "encd", most significant byte first. */
#define SVX_ENCODER_FOURCC 0x656E6364u

/* Name of the exported entry, for dlsym/GetProcAddress. */
#define SVX_ENTRY_NAME "GetQuorvinSVXInterface"

/* Return codes of the table functions. */
#define SVX_OK 0         /* success */
#define SVX_ERR_CREATE 1 /* an object could not be created */
#define SVX_ERR_PARAMETER                                                                          \
    7 /* four-character code not "encd", or a parameter missing or of the wrong kind */
#define SVX_ERR_ENCODER 8         /* an encoder failure without a more specific code */
#define SVX_ERR_MESSAGE_TOO_BIG 9 /* no square symbol holds the message */
#define SVX_ERR_IMAGE_TOO_SMALL                                                                    \
    10                        /* the requested image leaves less than one module of quiet zone */
#define SVX_ERR_RESOLUTION 15 /* Resolution below 1, or not a number */
#define SVX_ERR_WIDTH 17      /* the image width in pixels is out of range */
#define SVX_ERR_HEIGHT 18     /* the image height in pixels is out of range */
#define SVX_ERR_XSYMWIDTH 19  /* module size below one pixel, or out of range */
#define SVX_ERR_INTERNAL 23   /* any other failure; also a call without the object it acts on */

/* Type codes of a parameter record. Any other code is accepted and never readable. */
#define SVX_PARAM_INT16 2   /* 16-bit integer in value.int16; read by nothing */
#define SVX_PARAM_INT32 3   /* 32-bit integer in value.int32; read by nothing */
#define SVX_PARAM_INTEGER 7 /* signed 32-bit integer in value.int32 */
#define SVX_PARAM_REAL 9    /* IEEE 754 double in value.real */
#define SVX_PARAM_BYTES 11  /* value.bytes points to length bytes, no terminator */

#define SVX_PARAM_NAME_SIZE 256

/* One generation parameter. The plug-in copies every record, and every byte string a record
 * points to, before it uses them; it keeps no reference to host memory. */
typedef struct SVXGenParamRecord {
    char name[SVX_PARAM_NAME_SIZE]; /* zero-terminated, at most 255 characters; a name without a
                                       zero byte is cut at 255 */
    int32_t type;                   /* one of SVX_PARAM_* */
    int32_t reserved0; /* padding; keeps value at offset 264 where a double is only 4-aligned */
    union {
        int16_t int16;
        int32_t int32;
        double real;
        const uint8_t* bytes;
        unsigned char raw[8];
    } value;
    uint32_t length;   /* number of bytes at value.bytes for SVX_PARAM_BYTES; unused otherwise */
    int32_t reserved1; /* padding to 280 bytes */
} SVXGenParamRecord;

/* The message: any bytes, no terminator. */
typedef struct SVXMessageRecord {
    const uint8_t* bytes;
    uint32_t length;
} SVXMessageRecord;

/* The result of a successful generate: a 1-bit image in a block the plug-in allocated.
 * Rows run top to bottom, each (width + 7) / 8 bytes; the most significant bit of a byte is
 * its leftmost pixel; 0 is a dark pixel and 1 a light one; padding bits at a row's end are 1.
 * Release the block only through freeResult. */
typedef struct SVXImageRecord {
    uint8_t* data;
    int32_t byteCount; /* bytes per row × height */
    int32_t width;     /* pixels */
    int32_t height;    /* pixels */
    int32_t format;    /* always 1 */
    int32_t reserved;  /* always 0 */
} SVXImageRecord;

/* Opaque objects handed out by the plug-in. */
typedef struct SVXEncoder SVXEncoder;
typedef struct SVXCompanion SVXCompanion;

/* Slot types, in slot order. The string slots (0, 4–7) take a buffer of the host's or NULL, its
 * capacity in bytes including the terminating zero, and where to report the length. */
typedef int32_t(SVX_CALL* SVXGetStringFn)(char* buffer, uint32_t capacity, uint32_t* lengthOut);
typedef int32_t(SVX_CALL* SVXNoOperationFn)(void);
typedef int32_t(SVX_CALL* SVXCreatePluginFn)(void* hostHandle);
typedef int32_t(SVX_CALL* SVXDestroyPluginFn)(void);
typedef int32_t(SVX_CALL* SVXCreateEncoderFn)(void* hostHandle, uint32_t fourCC,
                                              SVXEncoder** encoderOut, SVXCompanion** companionOut);
typedef int32_t(SVX_CALL* SVXEncoderNoOperationFn)(SVXEncoder* encoder);
typedef int32_t(SVX_CALL* SVXDestroyEncoderFn)(SVXEncoder* encoder, SVXCompanion* companion);
typedef int32_t(SVX_CALL* SVXGenerateFn)(SVXEncoder* encoder, const SVXGenParamRecord* records,
                                         uint32_t count, const SVXMessageRecord* message,
                                         SVXImageRecord* result);
typedef int32_t(SVX_CALL* SVXFreeResultFn)(SVXEncoder* encoder, const SVXImageRecord* result);

/* The function table: 13 function pointers in slot order, laid out as an array of 13. */
typedef struct SVXInterfaceTable {
    SVXGetStringFn getSoftwareName;             /* 0 */
    SVXNoOperationFn noOperation;               /* 1 */
    SVXCreatePluginFn createPlugin;             /* 2 */
    SVXDestroyPluginFn destroyPlugin;           /* 3 */
    SVXGetStringFn getEncoderName;              /* 4 */
    SVXGetStringFn getEncoderVersion;           /* 5 */
    SVXGetStringFn getPluginDescription;        /* 6 */
    SVXGetStringFn getPluginVersion;            /* 7 */
    SVXCreateEncoderFn createEncoder;           /* 8 */
    SVXEncoderNoOperationFn encoderNoOperation; /* 9 */
    SVXDestroyEncoderFn destroyEncoder;         /* 10 */
    SVXGenerateFn generate;                     /* 11 */
    SVXFreeResultFn freeResult;                 /* 12 */
} SVXInterfaceTable;

#define SVX_SLOT_COUNT 13

/* The exported entry. Returns 1 and fills all 13 slots when version is SVX_INTERFACE_VERSION;
 * otherwise returns 0 and leaves the table untouched. reserved is ignored. */
typedef unsigned char(SVX_CALL* SVXGetInterfaceFn)(int32_t version, void* reserved,
                                                   SVXInterfaceTable* table);
SVX_EXPORT unsigned char SVX_CALL GetQuorvinSVXInterface(int32_t version, void* reserved,
                                                         SVXInterfaceTable* table);

/* Layout checks, for C11 and C++ compilers. */
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L)
#ifdef __cplusplus
#define SVX_STATIC_ASSERT static_assert
#else
#define SVX_STATIC_ASSERT _Static_assert
#endif
SVX_STATIC_ASSERT(sizeof(SVXGenParamRecord) == 280, "parameter record is 280 bytes");
SVX_STATIC_ASSERT(offsetof(SVXGenParamRecord, type) == 256, "type at 256");
SVX_STATIC_ASSERT(offsetof(SVXGenParamRecord, value) == 264, "value at 264");
SVX_STATIC_ASSERT(offsetof(SVXGenParamRecord, length) == 272, "length at 272");
SVX_STATIC_ASSERT(sizeof(SVXInterfaceTable) == SVX_SLOT_COUNT * sizeof(void (*)(void)),
                  "the table is 13 function pointers");
#if UINTPTR_MAX == 0xFFFFFFFFu
SVX_STATIC_ASSERT(sizeof(SVXMessageRecord) == 8, "message record is 8 bytes");
SVX_STATIC_ASSERT(sizeof(SVXImageRecord) == 24, "image record is 24 bytes");
SVX_STATIC_ASSERT(offsetof(SVXImageRecord, byteCount) == 4, "byteCount at 4");
SVX_STATIC_ASSERT(offsetof(SVXImageRecord, reserved) == 20, "reserved at 20");
#else
SVX_STATIC_ASSERT(sizeof(SVXMessageRecord) == 16, "message record is 16 bytes");
SVX_STATIC_ASSERT(sizeof(SVXImageRecord) == 32, "image record is 32 bytes");
SVX_STATIC_ASSERT(offsetof(SVXImageRecord, byteCount) == 8, "byteCount at 8");
SVX_STATIC_ASSERT(offsetof(SVXImageRecord, reserved) == 24, "reserved at 24");
#endif
#undef SVX_STATIC_ASSERT
#endif

#ifdef __cplusplus
}
#endif

#endif /* SVX_INTERFACE_H */
