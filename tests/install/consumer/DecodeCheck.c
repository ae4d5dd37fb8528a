/* SPDX-License-Identifier: Apache-2.0 */
/* Loads the installed DataMatrix.svx by the path its package gave (SVX_PLUGIN_FILE), generates
 * a few symbols through its function table and reads each image back with libdmtx; exits 0
 * only when every message comes back byte for byte. */
#include <dlfcn.h>
#include <dmtx.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <svx/svx_interface.h>

enum { DIGITS_FOR_144 = 3000 }; /* only the largest symbol, 144 x 144, holds them */

typedef struct Message {
    const char* name;
    const uint8_t* bytes;
    uint32_t length;
} Message;

static SVXGenParamRecord real(const char* name, double value) {
    SVXGenParamRecord record;
    memset(&record, 0, sizeof record);
    strncpy(record.name, name, SVX_PARAM_NAME_SIZE - 1);
    record.type = SVX_PARAM_REAL;
    record.value.real = value;
    return record;
}

/* The bytes libdmtx reads in the image, or -1 when it finds no symbol. Dark pixels (bit 0)
 * become 0 and light ones 255 in the 8-bit image libdmtx reads. */
static long decode(const SVXImageRecord* image, uint8_t* out, size_t capacity) {
    const size_t width = (size_t)image->width;
    const size_t height = (size_t)image->height;
    const size_t stride = (width + 7) / 8;
    unsigned char* grey = malloc(width * height);
    long length = -1;
    size_t x, y;
    DmtxImage* dmtxImage;
    if (grey == NULL) {
        return -1;
    }
    for (y = 0; y < height; ++y) {
        for (x = 0; x < width; ++x) {
            const int light = (image->data[y * stride + x / 8] >> (7 - x % 8)) & 1;
            grey[y * width + x] = light ? 255 : 0;
        }
    }
    dmtxImage = dmtxImageCreate(grey, (int)width, (int)height, DmtxPack8bppK);
    if (dmtxImage != NULL) {
        DmtxDecode* decoder = dmtxDecodeCreate(dmtxImage, 1);
        DmtxRegion* region = decoder != NULL ? dmtxRegionFindNext(decoder, NULL) : NULL;
        DmtxMessage* message =
            region != NULL ? dmtxDecodeMatrixRegion(decoder, region, DmtxUndefined) : NULL;
        if (message != NULL && message->outputIdx >= 0 && (size_t)message->outputIdx <= capacity) {
            memcpy(out, message->output, message->outputIdx);
            length = (long)message->outputIdx;
        }
        dmtxMessageDestroy(&message);
        dmtxRegionDestroy(&region);
        dmtxDecodeDestroy(&decoder);
        dmtxImageDestroy(&dmtxImage);
    }
    free(grey);
    return length;
}

/* One generation and its reading; 1 when the bytes come back. */
static int roundTrip(const SVXInterfaceTable* svx, SVXEncoder* encoder, const Message* message) {
    /* Dialect 1: lengths in inches at 300 dots per inch; a 0.01 in module is 3 pixels. */
    SVXGenParamRecord params[4];
    SVXMessageRecord record;
    SVXImageRecord image;
    static uint8_t decoded[4096];
    long length;
    int32_t code;
    params[0] = real("Width", 0.0);
    params[1] = real("Height", 0.0);
    params[2] = real("Resolution", 300.0);
    params[3] = real("moduleWidth", 0.01);
    record.bytes = message->bytes;
    record.length = message->length;
    code = svx->generate(encoder, params, 4, &record, &image);
    if (code != SVX_OK) {
        printf("%s: generate returned %d\n", message->name, (int)code);
        return 0;
    }
    length = decode(&image, decoded, sizeof decoded);
    printf("%s: %u bytes, %d x %d pixels, ", message->name, (unsigned)message->length,
           (int)image.width, (int)image.height);
    svx->freeResult(encoder, &image);
    if (length != (long)message->length || memcmp(decoded, message->bytes, message->length) != 0) {
        printf("libdmtx read %ld other bytes\n", length);
        return 0;
    }
    printf("read back by libdmtx\n");
    return 1;
}

int main(void) {
    static uint8_t everyByte[256];
    static uint8_t digits[DIGITS_FOR_144];
    const char* text = "Hello from a host built against the installed plug-in";
    Message messages[3];
    const int count = (int)(sizeof messages / sizeof messages[0]);
    SVXInterfaceTable svx;
    SVXGetInterfaceFn entry = NULL;
    SVXEncoder* encoder = NULL;
    SVXCompanion* companion = NULL;
    void* symbol;
    void* library;
    int passed = 0;
    int i;

    for (i = 0; i < 256; ++i) {
        everyByte[i] = (uint8_t)i;
    }
    for (i = 0; i < DIGITS_FOR_144; ++i) {
        digits[i] = (uint8_t)('0' + (i * 7) % 10);
    }
    messages[0].name = "text";
    messages[0].bytes = (const uint8_t*)text;
    messages[0].length = (uint32_t)strlen(text);
    messages[1].name = "every byte value";
    messages[1].bytes = everyByte;
    messages[1].length = sizeof everyByte;
    messages[2].name = "3000 digits";
    messages[2].bytes = digits;
    messages[2].length = sizeof digits;

    library = dlopen(SVX_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        printf("decode_check: cannot load %s: %s\n", SVX_PLUGIN_FILE, dlerror());
        return 1;
    }
    /* ISO C has no cast from an object pointer to a function pointer; POSIX makes them alike. */
    symbol = dlsym(library, SVX_ENTRY_NAME);
    memcpy(&entry, &symbol, sizeof entry);
    if (entry == NULL || entry(SVX_INTERFACE_VERSION, NULL, &svx) != 1) {
        printf("decode_check: %s refuses the handshake\n", SVX_PLUGIN_FILE);
        dlclose(library);
        return 1;
    }
    if (svx.createPlugin(NULL) == SVX_OK &&
        svx.createEncoder(NULL, SVX_ENCODER_FOURCC, &encoder, &companion) == SVX_OK) {
        for (i = 0; i < count; ++i) {
            passed += roundTrip(&svx, encoder, &messages[i]);
        }
    }
    svx.destroyEncoder(encoder, companion);
    svx.destroyPlugin();
    dlclose(library);
    printf("decode_check: %d of %d messages read back byte for byte from %s\n", passed, count,
           SVX_PLUGIN_FILE);
    return passed == count ? 0 : 1;
}
