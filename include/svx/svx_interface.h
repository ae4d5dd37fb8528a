/* SPDX-License-Identifier: Apache-2.0 */
/* The C interface between a host application and the DataMatrix.svx symbology plug-in.
 *
 * A host loads the library, resolves GetQuorvinSVXInterface by name, calls it with
 * SVX_INTERFACE_VERSION and from then on calls only the 13 functions of the table it filled.
 * Every table function returns a 32-bit code; no exception ever crosses this boundary.
 *
 * Floating point: every table function computes in the default state (round to nearest, every
 * exception masked, no flush to zero) whatever the calling thread's state is, so its answers do
 * not depend on the host's rounding mode, precision or exception masks, and no floating-point
 * exception is raised into the host. Before it returns it restores the caller's SSE control and
 * status register exactly. The plug-in executes no x87 instruction, in 32-bit builds too, so the
 * x87 control word, status word and stack are never read or changed. freeResult, which only
 * releases memory, executes no floating-point instruction and leaves the state as it finds it.
 *
 * Threads: the plug-in starts none and takes no locks of its own. Generations on distinct
 * encoders may run at the same time on different threads; so may createEncoder, destroyEncoder
 * (of another encoder), encoderNoOperation, freeResult and noOperation. The first generation
 * in the process builds the plug-in's parameter key tables, and concurrent first generations
 * wait for it. One encoder takes one call at a time: never generate on it from two threads at
 * once, and destroy it only once no call on it is running. createPlugin, destroyPlugin and the
 * string slots (0, 4-7) share the current plug-in object, unguarded: they must not overlap one
 * another (make them from one thread, for example before worker threads start and after they
 * end); they may overlap calls on encoders. An image block may be released on any thread, with
 * any encoder that has not been destroyed, once. Before the library is unloaded every image
 * block must be released and every encoder and companion destroyed (their memory belongs to
 * the plug-in's heap), and destroyPlugin called; no call may be running.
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

/* Return codes of the table functions. Every code a slot can return is listed with the slot
 * in SVXInterfaceTable below. */
#define SVX_OK 0 /* success */

/* createPlugin or createEncoder could not allocate the object it creates. */
#define SVX_ERR_CREATE 1

/* createEncoder: a four-character code other than SVX_ENCODER_FOURCC. generate: a parameter
 * that the dialect requires is missing, or a parameter is not of the kind it is read as ("Type"
 * not a byte string included), or a byte-string record claims bytes but has no address. The
 * names, kinds and dialects are under "Generation parameters" below. */
#define SVX_ERR_PARAMETER 7

/* An encoder failure without a more specific code. No generation produces it. */
#define SVX_ERR_ENCODER 8

/* No square symbol, up to 144 x 144, holds the message. */
#define SVX_ERR_MESSAGE_TOO_BIG 9

/* The requested width or height leaves less than one module of quiet zone at the left or top. */
#define SVX_ERR_IMAGE_TOO_SMALL 10

/* Resolution below 1, or not a number. */
#define SVX_ERR_RESOLUTION 15

/* The image width in pixels cannot be represented: Width x Resolution is not finite or rounds
 * outside the signed 32-bit range, or the default width, (symbol columns + 2) x module size,
 * exceeds 2^31 - 1. Reported before any pixel is allocated. */
#define SVX_ERR_WIDTH 17

/* The same for the height; also an image whose byte count, bytes per row x height, would
 * exceed 2^31 - 1. Reported before any pixel is allocated. An image too small for the symbol
 * is SVX_ERR_IMAGE_TOO_SMALL whatever its byte count: the quiet zone is judged first. */
#define SVX_ERR_HEIGHT 18

/* The module size is below one pixel, or ModuleWidth x Resolution is not finite or rounds
 * outside the signed 32-bit range. */
#define SVX_ERR_XSYMWIDTH 19

/* Any other failure (memory exhausted during a generation, for one), and a call with a null
 * pointer where an object or record is needed; see "Null pointers" below.
 * In a 32-bit host the image block, one allocation of byteCount bytes, must fit into the largest
 * free region of the address space (2 GiB in all, 4 GiB for a large-address-aware process on
 * 64-bit Windows); a larger image is this code, and nothing is allocated. */
#define SVX_ERR_INTERNAL 23

/* The host's last error. On Windows every table function leaves the calling thread's
 * last-error value (GetLastError) as the host set it, whatever it returns: a code is the only
 * answer, and GetLastError after a call still reads the host's own value. */

/* Null pointers. No table function dereferences a null pointer it is given, and slots 4-7 need
 * a current plug-in object. The plug-in cannot tell any other pointer from a live one: a host
 * must not pass an encoder or companion after destroyEncoder, a record whose block was already
 * released, or a pointer the plug-in did not hand out, and such a call is undefined. The calls
 * below are answered as listed, and nothing else is read, written or created:
 *   GetQuorvinSVXInterface with table NULL             returns 0
 *   string slots (0, 4-7) with lengthOut NULL          SVX_ERR_INTERNAL, buffer untouched
 *   string slots with capacity 0 and a buffer          SVX_OK, nothing written into the buffer,
 *                                                      *lengthOut = the size a buffer needs
 *   slots 4-7 without a current plug-in object         SVX_ERR_INTERNAL, buffer and *lengthOut
 *                                                      untouched
 *   createEncoder with encoderOut or companionOut NULL SVX_ERR_INTERNAL, the other untouched
 *                                                      (a wrong four-character code is still 7)
 *   encoderNoOperation, generate, freeResult with
 *   encoder NULL                                       SVX_ERR_INTERNAL; freeResult then does
 *                                                      not release the block
 *   generate with records NULL and count > 0, message
 *   NULL, message->bytes NULL with length > 0, or
 *   result NULL                                        SVX_ERR_INTERNAL, *result untouched
 *   generate with records NULL and count 0             an empty parameter list (not an error)
 *   generate with message->bytes NULL and length 0     the empty message (not an error)
 *   freeResult with result NULL                        SVX_ERR_INTERNAL
 *   freeResult with result->data NULL                  SVX_OK, nothing released
 *   destroyEncoder with either argument NULL           SVX_OK; the other one is destroyed
 */

/* Type codes of a parameter record. Any other code is accepted and never readable. */
#define SVX_PARAM_INT16 2   /* 16-bit integer in value.int16; read by nothing */
#define SVX_PARAM_INT32 3   /* 32-bit integer in value.int32; read by nothing */
#define SVX_PARAM_INTEGER 7 /* signed 32-bit integer in value.int32 */
#define SVX_PARAM_REAL 9    /* IEEE 754 double in value.real */
#define SVX_PARAM_BYTES 11  /* value.bytes points to length bytes, no terminator */

#define SVX_PARAM_NAME_SIZE 256

/* Generation parameters: the records generate reads, in three naming dialects.
 *
 * Names are compared whole and case-sensitively, and of several records with one name only the
 * first counts. A record whose name is not read below is accepted, of any kind, and changes
 * nothing. A value is read only as its kind: REAL is SVX_PARAM_REAL, INTEGER is
 * SVX_PARAM_INTEGER (SVX_PARAM_INT32 and SVX_PARAM_INT16 are never read as numbers), BYTES is
 * SVX_PARAM_BYTES. A required parameter that is absent, or present as another kind, fails the
 * generation with SVX_ERR_PARAMETER.
 *
 * How the dialect is chosen, from the names present (only "Type" is looked at for its value):
 *   1. If there is a "Type", it must be BYTES (in every dialect; otherwise SVX_ERR_PARAMETER);
 *      exactly the 13 bytes "ScrivlaneData", without a terminator, choose dialect 0.
 *   2. Otherwise, if both "nCodeWordCol" and "nCodeWordRow" are present, of any kind: dialect 2.
 *   3. Otherwise dialect 1. ("type" in lower case is never looked at.)
 *
 * What is read, in this order, the first failure being the one reported:
 *
 *   Meaning       Dialect 0             Dialect 1              Dialect 2
 *   resolution    "Resolution" REAL     "Resolution" REAL      "Resolution" REAL, optional:
 *                 required              required               300.0 when absent or not REAL
 *   image width   "Width" REAL          "Width" REAL           "Width" REAL
 *                 required              required               required
 *   image height  "Height" REAL         "Height" REAL          "Height" REAL
 *                 required              required               required
 *   module side   "XSymWidth" INTEGER   "moduleWidth" REAL     "XSymWidth" REAL
 *                 required, pixels      required, a length     required, a length
 *
 * Nothing else is read. The other names of each dialect are accepted as any kind, or absent,
 * and have no effect: "Symbology", "Version", "XSymHeight", "ECC", and the values of
 * "nCodeWordRow" and "nCodeWordCol" (dialects 0 and 2); "Symbology", "type", "Version",
 * "moduleHeight", "errorCorrectionLevel", "dataRowCount" and "dataColumnCount" (dialect 1).
 * The symbol is always the smallest square ECC 200 symbol that holds the message, with square
 * modules, so none of their defaults matters. The one default that takes effect is dialect
 * 2's Resolution, 300.0; every other parameter that is read is required.
 *
 * Units. Resolution is pixels per unit of length, dots per inch when lengths are in inches,
 * and must be at least 1 (otherwise SVX_ERR_RESOLUTION, also for a NaN). Width, Height and the
 * module side of dialects 1 and 2 are lengths in that unit; each becomes whole pixels as
 * length x Resolution + 0.5, computed in double and truncated toward zero. Dialect 0's
 * XSymWidth is already whole pixels and Resolution does not scale it. The module side must come
 * to at least one pixel (otherwise SVX_ERR_XSYMWIDTH). A width or height of 0 pixels or less
 * sizes that side to the symbol and one module of quiet zone on either side; a larger one is
 * the image's size, with the symbol centred, and must leave at least one module of quiet zone
 * on every side (otherwise SVX_ERR_IMAGE_TOO_SMALL).
 *
 * Example, dialect 1 at 300 dots per inch: "Width" 0.0, "Height" 0.0, "Resolution" 300.0 and
 * "moduleWidth" 0.01 (inches: 3 pixels) draw "Hello, world", a 16 x 16 symbol, as a 54 x 54
 * pixel image. Dialect 0 draws the same image from "Type" "ScrivlaneData" and the INTEGER
 * "XSymWidth" 3 in place of "moduleWidth". */

/* Byte order: the value area holds its number or pointer as the union's member stores it, in
 * the byte order of the processor the plug-in runs on: little-endian on x86 and 64-bit ARM,
 * big-endian on IBM Z (s390x). Built and tested: Windows DLLs for 32-bit x86 (the reference
 * platform) and x86-64, and Linux on 32-bit x86, x86-64, 64-bit ARM and s390x. */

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

/* Slot types, in slot order. The string slots (0, 4-7) take a buffer of the host's or NULL, its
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

/* The function table: 13 function pointers in slot order, laid out as an array of 13. Slots are
 * appended to, never reordered. Which slots may run at the same time is under "Threads" at the
 * top of this header.
 *
 * The string slots copy out an ASCII string of n characters: with buffer NULL (or capacity 0)
 * *lengthOut = n + 1, the size a buffer needs; otherwise k = min(n, capacity - 1) characters
 * and a zero byte are written and *lengthOut = k + 1. A string that does not fit is cut
 * silently: only *lengthOut == capacity hints at it. */
typedef struct SVXInterfaceTable {
    /* 0: "vnd.tolva.swname:TLVX_DataMatrix_BC", with or without a plug-in object. SVX_OK;
     * SVX_ERR_INTERNAL for a NULL lengthOut. */
    SVXGetStringFn getSoftwareName;

    /* 1: does nothing, in any state. SVX_OK. */
    SVXNoOperationFn noOperation;

    /* 2: creates the plug-in object, which becomes the current one; hostHandle is kept and never
     * used. A plug-in created earlier is destroyed once its successor exists. SVX_OK;
     * SVX_ERR_CREATE when the object cannot be allocated (an earlier one then stays current). */
    SVXCreatePluginFn createPlugin;

    /* 3: destroys the current plug-in object if there is one. SVX_OK, also when there is none. */
    SVXDestroyPluginFn destroyPlugin;

    /* 4: "DataMatrix Barcode Encoder". 5: "1.0.0.0". 6: "DataMatrix Barcode Symbology plug-in".
     * 7: "7.0.0.0". Asked of the current plug-in object. SVX_OK; SVX_ERR_INTERNAL without a
     * plug-in object or with a NULL lengthOut. These strings identify the interface that hosts
     * were written against, not a release: they are fixed for interface version 0x7000, so a
     * host that matches on them keeps working across releases. The release is the library's
     * file version (the FileVersion of the Windows version resource, and svxhost --version). */
    SVXGetStringFn getEncoderName;
    SVXGetStringFn getEncoderVersion;
    SVXGetStringFn getPluginDescription;
    SVXGetStringFn getPluginVersion;

    /* 8: creates an encoder and its companion for fourCC SVX_ENCODER_FOURCC ("encd"); needs no
     * plug-in object. hostHandle is kept with the companion and never used.
     *   SVX_OK             *encoderOut and *companionOut name the new objects
     *   SVX_ERR_PARAMETER  another code; neither out parameter touched
     *   SVX_ERR_CREATE     the encoder cannot be allocated; both set to NULL, nothing kept
     *   SVX_ERR_INTERNAL   the companion cannot be allocated (*companionOut NULL, *encoderOut
     *                      untouched), or an out parameter is NULL (nothing touched) */
    SVXCreateEncoderFn createEncoder;

    /* 9: does nothing. SVX_OK; SVX_ERR_INTERNAL with encoder NULL. */
    SVXEncoderNoOperationFn encoderNoOperation;

    /* 10: destroys the encoder, then the companion, each if not NULL; destroying one does not
     * destroy the other. Images the encoder made stay valid. SVX_OK. */
    SVXDestroyEncoderFn destroyEncoder;

    /* 11: one symbol. Reads count records (the plug-in copies them; they need only live during
     * the call) and length message bytes, and on success fills *result with a new image block
     * that belongs to the host until it is passed to freeResult. Keeps no state between calls.
     * On any failure *result is untouched and nothing stays allocated. The image block is the
     * only allocation of a successful call (any number of records, and byte strings of up to
     * 256 bytes in all among the parameters it reads); the rest is on the calling thread's
     * stack, of which a call uses at most 16 KiB.
     *   SVX_OK, SVX_ERR_PARAMETER, SVX_ERR_MESSAGE_TOO_BIG, SVX_ERR_IMAGE_TOO_SMALL,
     *   SVX_ERR_RESOLUTION, SVX_ERR_WIDTH, SVX_ERR_HEIGHT, SVX_ERR_XSYMWIDTH as defined above;
     *   SVX_ERR_INTERNAL for memory exhausted or a missing pointer. The parameters are judged in
     *   the order Resolution, Width, Height, module size, and the first failure is the one
     *   reported (a bad Resolution wins over a missing module width). */
    SVXGenerateFn generate;

    /* 12: releases the block of a record that generate filled, whichever encoder made it; the
     * record itself is not changed. Call it once per successful generate. SVX_OK, also for a
     * record whose data is NULL; SVX_ERR_INTERNAL with encoder or result NULL (nothing
     * released). */
    SVXFreeResultFn freeResult;
} SVXInterfaceTable;

#define SVX_SLOT_COUNT 13

/* The exported entry. Returns 1 and fills all 13 slots when version is SVX_INTERFACE_VERSION
 * and table is not NULL; otherwise returns 0 and leaves the table untouched. reserved is
 * ignored. It has no other effect and may be called any number of times. */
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
