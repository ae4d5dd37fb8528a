// SPDX-License-Identifier: Apache-2.0
// The floating-point control state a host may leave in its thread, set and read by the test:
// MXCSR and the x87 control word on x86, the <cfenv> environment elsewhere. Each version gives
// FloatingPointState, defaultState, the table hostStates, HostFloatingPoint (the state for the
// life of the object), and LeftState with leftState(), expectGivenBack() and inEffect().
#pragma once

#if defined(__i386__) || defined(__x86_64__)
#include "tests/plugin/HostFloatingPointX86.h"
#else
#include "tests/plugin/HostFloatingPointFenv.h"
#endif
