/* SPDX-License-Identifier: Apache-2.0 */
/* A C host: CHost PLUGIN CALL [RUNTIME_DLL before|after]. CALL is the index of the one call to
 * make, or "all". Linked without any C++ runtime, it has in its process only the runtime DLL it
 * is told to load. */
#include "HostCalls.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        fprintf(stderr, "usage: CHost PLUGIN CALL|all [RUNTIME_DLL before|after]\n");
        return 2;
    }
    return runHostCalls(argv[1], argc == 5 ? argv[3] : NULL,
                        argc == 5 && strcmp(argv[4], "after") == 0,
                        strcmp(argv[2], "all") == 0 ? -1 : atoi(argv[2]));
}
