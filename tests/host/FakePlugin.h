// SPDX-License-Identifier: Apache-2.0
// The control surface of the fake plug-in that the host tests load in place of the real one.
#pragma once

#include <cstdint>

namespace svx::test {

// Environment variables read by the fake on every call, so tests and subprocesses can steer it:
//   SVX_FAKE_VERSION         the one interface version its entry accepts (default 0x7000)
//   SVX_FAKE_EMPTY_SLOT      a slot index the entry leaves null
//   SVX_FAKE_CREATE_PLUGIN   createPlugin's return code (default 0)
//   SVX_FAKE_CREATE_ENCODER  createEncoder's return code for "encd" (default 0)
//   SVX_FAKE_GENERATE        generate's return code (default 0); a message "!N" makes it N,
//                            and a message "~N" is answered after N milliseconds
//   SVX_FAKE_BAD_RECORD      when set, a successful generate fills an inconsistent record
//   SVX_FAKE_SIDE            side in pixels of the checkerboard image it returns (default 12)

// What the fake has seen since it was loaded or last reset; exported as SvxFakeCounters.
struct FakeCounters {
    int pluginsCreated = 0;
    int pluginsDestroyed = 0;
    int encodersCreated = 0;
    int encodersDestroyed = 0;
    int companionsDestroyed = 0;
    int generateCalls = 0;
    int blocksAllocated = 0;
    int blocksFreed = 0;
    int badFrees = 0; // freeResult of a block it did not hand out, or already freed
    std::uint32_t lastParamCount = 0;
    std::uint32_t lastMessageLength = 0;
};

using FakeCountersFn = FakeCounters* (*)();
inline constexpr const char* fakeCountersName = "SvxFakeCounters";

} // namespace svx::test
