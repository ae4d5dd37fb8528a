// SPDX-License-Identifier: Apache-2.0
// A thread the host starts while the DLL is loaded begins with the x87 and SSE control words
// every new thread of the process gets: the C runtime linked into the DLL resets the x87 unit
// (fninit) only on a thread-attach path its start-up code never takes, and nothing else of the
// DLL runs on attach.
#include "host/PluginLibrary.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <windows.h>

namespace svx::test {
namespace {

struct ControlWords {
    std::uint16_t x87 = 0;
    std::uint32_t mxcsr = 0;

    bool operator==(const ControlWords&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const ControlWords& c) {
        return os << std::hex << "x87 0x" << c.x87 << ", MXCSR 0x" << c.mxcsr << std::dec;
    }
};

DWORD WINAPI readControlWords(void* out) {
    auto& words = *static_cast<ControlWords*>(out);
    __asm__ volatile("fnstcw %0" : "=m"(words.x87));
    __asm__ volatile("stmxcsr %0" : "=m"(words.mxcsr));
    return 0;
}

// The control words a new thread has when its procedure starts, after every loaded DLL's
// thread-attach code has run.
ControlWords ofANewThread() {
    ControlWords words;
    const HANDLE thread = ::CreateThread(nullptr, 0, readControlWords, &words, 0, nullptr);
    EXPECT_NE(thread, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    return words;
}

TEST(ThreadControlWord, ANewThreadStartsAsWithoutTheDll) {
    const ControlWords without = ofANewThread();
    const host::PluginLibrary library(SVX_PLUGIN_PATH);
    const ControlWords with = ofANewThread();
    std::cout << "threads: a new thread starts with " << without << " without the DLL, " << with
              << " with it loaded\n";
    EXPECT_EQ(with, without);
    // fninit would leave 0x37f (64-bit precision); a Windows thread starts with 0x27f.
    EXPECT_NE(with.x87, 0x37f);
}

} // namespace
} // namespace svx::test
