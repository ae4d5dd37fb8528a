/* SPDX-License-Identifier: Apache-2.0 */
/* The calls of a host, printed one per line so that hosts built in different ways can be
 * compared line by line. A call that kills the process leaves the lines before it. */
#include "HostCalls.h"

#include "svx/svx_interface.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* Clearing the record first and copying at most SVX_PARAM_NAME_SIZE - 1 bytes leaves the last name
   byte zero, so a longer name is cut but still terminated. */
static SVXGenParamRecord real(const char* name, double value) {
    SVXGenParamRecord r;
    memset(&r, 0, sizeof r);
    strncpy(r.name, name, SVX_PARAM_NAME_SIZE - 1);
    r.type = SVX_PARAM_REAL;
    r.value.real = value;
    return r;
}

/* Dialect 1: Resolution (dots per inch), Width, Height and moduleWidth (inches); a module
 * width below 0 leaves the parameter out. */
typedef struct Generation {
    const char* name;
    double resolution, width, height, moduleWidth;
    /* 0 selects the text "Hello, world" instead; a larger value must stay within the 5000 bytes of
       generateOnce's text buffer. */
    uint32_t messageLength; /* bytes of 'A' */
    int nullMessage;
} Generation;

/* The order is part of the command line: entry i is call i + 2, so a new entry in the middle
   renumbers the later ones, and SVX_HOST_CALL_COUNT must equal the entries plus 2. */
static const Generation generations[] = {
    {"generate, moduleWidth missing", 300, 0, 0, -1, 1, 0},
    {"generate, message too big", 300, 0, 0, 0.01, 5000, 0},
    {"generate, image too small", 1, 11, 0, 1, 1, 0},
    {"generate, Resolution 0.5", 0.5, 0, 0, 0.01, 1, 0},
    {"generate, Width 1e300", 300, 1e300, 0, 0.01, 1, 0},
    {"generate, Height 1e300", 300, 0, 1e300, 0.01, 1, 0},
    {"generate, moduleWidth below a pixel", 300, 0, 0, 0.001, 1, 0},
    {"generate, message NULL", 300, 0, 0, 0.01, 1, 1},
    {"generate, Hello world", 300, 0, 0, 0.01, 0, 0},
};

static HMODULE loadRuntime(const char* path) {
    /* The runtime's own dependencies (the posix libgcc needs libwinpthread) lie beside it. */
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    /* Only the part after the last backslash is printed, so the line does not depend on the
       runtime's directory. */
    printf("load %s: %s\n", strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path,
           module != NULL ? "loaded" : "FAILED");
    return module;
}

static void generateOnce(const SVXInterfaceTable* svx, SVXEncoder* encoder, const Generation* g) {
    SVXGenParamRecord params[4];
    uint32_t count = 0;
    static uint8_t text[5000];
    const char* hello = "Hello, world";
    SVXMessageRecord message;
    SVXImageRecord image;
    int32_t code;
    params[count++] = real("Width", g->width);
    params[count++] = real("Height", g->height);
    params[count++] = real("Resolution", g->resolution);
    if (g->moduleWidth >= 0) {
        params[count++] = real("moduleWidth", g->moduleWidth);
    }
    memset(text, 'A', sizeof text);
    message.bytes = g->messageLength > 0 ? text : (const uint8_t*)hello;
    message.length = g->messageLength > 0 ? g->messageLength : (uint32_t)strlen(hello);
    memset(&image, 0, sizeof image);
    /* The name is flushed before the call, so if the call kills the process the output still shows
       which one it was. */
    printf("%s: ", g->name);
    fflush(stdout);
    code = svx->generate(encoder, params, count, g->nullMessage ? NULL : &message, &image);
    if (code == SVX_OK) {
        uint32_t sum = 0;
        int32_t i;
        for (i = 0; i < image.byteCount; ++i) {
            /* Unsigned arithmetic wraps at 32 bits, and the multiplication makes byte order count:
               bytes 1, 2 give 33, while 2, 1 give 63. */
            sum = sum * 31u + image.data[i];
        }
        printf("%d, %d x %d pixels, checksum %08lx\n", (int)code, (int)image.width,
               (int)image.height, (unsigned long)sum);
        /* The image is handed back only after SVX_OK, and while its encoder still exists. */
        svx->freeResult(encoder, &image);
    } else {
        printf("%d\n", (int)code);
    }
    fflush(stdout);
}

int runHostCalls(const char* pluginPath, const char* runtimePath, int runtimeAfter, int onlyCall) {
    HMODULE runtime = NULL;
    HMODULE dll;
    SVXGetInterfaceFn entry;
    SVXInterfaceTable svx;
    SVXEncoder* encoder = NULL;
    SVXCompanion* companion = NULL;
    char buffer[64];
    size_t i;

    /* The runtime is loaded here or after the plug-in, never both: runtimeAfter picks which of the
       two conditions can reach loadRuntime. */
    if (runtimePath != NULL && !runtimeAfter && (runtime = loadRuntime(runtimePath)) == NULL) {
        return 1;
    }
    dll = LoadLibraryA(pluginPath);
    if (dll == NULL) {
        printf("load plug-in: FAILED\n");
        return 1;
    }
    if (runtimePath != NULL && runtimeAfter && (runtime = loadRuntime(runtimePath)) == NULL) {
        return 1;
    }
    entry = (SVXGetInterfaceFn)(void (*)(void))GetProcAddress(dll, SVX_ENTRY_NAME);
    /* The table is filled by this call, so nothing may go through svx before it has answered 1. */
    if (entry == NULL || entry(SVX_INTERFACE_VERSION, NULL, &svx) != 1) {
        printf("entry: FAILED\n");
        return 1;
    }
    svx.createPlugin(NULL);

    if (svx.createEncoder(NULL, SVX_ENCODER_FOURCC, &encoder, &companion) != SVX_OK) {
        printf("createEncoder: FAILED\n");
        return 1;
    }
    if (onlyCall < 0 || onlyCall == 0) {
        printf("getSoftwareName, lengthOut NULL: ");
        fflush(stdout);
        printf("%d\n", (int)svx.getSoftwareName(buffer, sizeof buffer, NULL));
    }
    if (onlyCall < 0 || onlyCall == 1) {
        /* Separate pointers keep this refused call away from the live encoder and companion, which
           the generations and destroyEncoder still need. */
        SVXEncoder* unused = NULL;
        SVXCompanion* unusedCompanion = NULL;
        printf("createEncoder, four-character code 'xxxx': ");
        fflush(stdout);
        printf("%d\n", (int)svx.createEncoder(NULL, 0x78787878u, &unused, &unusedCompanion));
    }
    for (i = 0; i < sizeof generations / sizeof generations[0]; ++i) {
        /* With onlyCall 10, only i = 8 matches, the "Hello world" entry. A number past the table
           matches nothing, yet the host still loads, unloads and returns 0. */
        if (onlyCall < 0 || (size_t)onlyCall == i + 2) {
            generateOnce(&svx, encoder, &generations[i]);
        }
    }
    /* Teardown runs inward out: encoder, plug-in, then the DLL, because the table's functions lie
       in it; the runtime goes last. */
    svx.destroyEncoder(encoder, companion);
    svx.destroyPlugin();
    FreeLibrary(dll);
    if (runtime != NULL) {
        FreeLibrary(runtime);
    }
    printf("unloaded\n");
    return 0;
}
