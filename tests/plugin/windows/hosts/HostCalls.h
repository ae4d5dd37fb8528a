// SPDX-License-Identifier: Apache-2.0
/* The calls every mixed-runtime host makes, shared by the C and the C++ hosts. */
#ifndef SVX_TEST_HOST_CALLS_H
#define SVX_TEST_HOST_CALLS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Loads the plug-in from pluginPath and, when runtimePath is not NULL, the runtime DLL at that
 * path before the plug-in (runtimeAfter 0) or after it (runtimeAfter 1). Makes one failing call
 * per return code and one successful generation, printing a line "name: answer" for each, and
 * unloads everything again; with onlyCall 0 or more, only that one of the calls (0: the string
 * slot, 1: createEncoder, 2 on: the generations). Returns 0 when every call returned, whatever
 * it answered. */
int runHostCalls(const char* pluginPath, const char* runtimePath, int runtimeAfter, int onlyCall);

/* The number of calls runHostCalls knows. */
#define SVX_HOST_CALL_COUNT 11

#ifdef __cplusplus
}
#endif

#endif
