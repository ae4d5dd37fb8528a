// SPDX-License-Identifier: Apache-2.0
// A host that loads and unloads the DLL thousands of times, and one that keeps it loaded while
// thousands of short-lived threads use it: neither loses TLS indexes, memory or kernel handles.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"
#include "tests/plugin/windows/ProcessProbes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <string_view>

namespace svx::test {
namespace {

// More cycles than a process has TLS indexes (1,088): one index lost per cycle fails the load.
constexpr int cycles = 10000;
constexpr int threads = 3000;
constexpr std::size_t allowedGrowth = 1 << 20;
// Kernel handles a cycle may leave open: none. The DLL links no frame registry, and its tables
// are made by the compiler or guarded by an atomic flag, so nothing it does at load, at first
// use or at unload creates a kernel object that outlives FreeLibrary.
constexpr std::size_t handlesPerBareCycle = 0;
constexpr std::size_t handlesPerUsedCycle = 0;

std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What one host session does: an encoder, a successful generation and a refused one (the
// plug-in throws inside and answers with a code), everything released again.
void useOnce(const SVXInterfaceTable& table) {
    const host::Plugin plugin(table);
    const host::Encoder encoder(table);
    const host::ParamListBuilder params = host::buildDialectParams(1, {300, 0, 0, 0.01});
    const host::GenerateResult made = encoder.generate(params.records(), bytes("Hello, world"));
    ASSERT_EQ(made.code, SVX_OK);
    ASSERT_TRUE(made.image.has_value());
    const host::ParamListBuilder tooSmall = host::buildDialectParams(1, {1, 11, 0, 1});
    ASSERT_EQ(encoder.generate(tooSmall.records(), bytes("A")).code, SVX_ERR_IMAGE_TOO_SMALL);
}

struct Footprint {
    DWORD tlsIndex = lowestFreeTlsIndex();
    std::size_t committed = committedPrivateBytes();
    std::uintptr_t handle = nextHandleValue();
    OpenHandles handles = openHandles();

    friend std::ostream& operator<<(std::ostream& os, const Footprint& f) {
        return os << "lowest free TLS index " << f.tlsIndex << ", committed private "
                  << f.committed / 1024 << " KiB, next handle " << f.handle << ", " << f.handles;
    }
};

// handles: the kernel handles each repeat may leave open.
void expectFlat(const Footprint& before, const Footprint& after, std::size_t repeats,
                std::size_t handles) {
    EXPECT_LE(after.tlsIndex, before.tlsIndex);
    EXPECT_LE(after.committed, before.committed + allowedGrowth);
    EXPECT_GT(before.handles.total, 0u) << "the handle count works";
    EXPECT_LE(after.handles.total, before.handles.total + handles * repeats);
}

TEST(DllReload, LoadUseUnloadCyclesKeepTheTlsIndexAndMemoryFlat) {
    // The first cycle warms up what the host process itself allocates once (loader caches).
    { useOnce(host::PluginLibrary(SVX_PLUGIN_PATH).table()); }
    const Footprint before;
    DWORD highestIndex = before.tlsIndex;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        {
            const host::PluginLibrary library(SVX_PLUGIN_PATH);
            useOnce(library.table());
        }
        const DWORD index = lowestFreeTlsIndex();
        highestIndex = index > highestIndex ? index : highestIndex;
        ASSERT_LE(index, before.tlsIndex) << "after cycle " << cycle + 1;
    }
    const Footprint after;
    std::cout << "reload: " << cycles << " cycles; before: " << before << "; after: " << after
              << "; highest TLS index seen " << highestIndex << "\n";
    expectFlat(before, after, cycles, handlesPerUsedCycle);
}

// LoadLibrary and FreeLibrary alone: what the DLL's start-up and shutdown take and give back.
TEST(DllReload, BareLoadUnloadCyclesLeaveNothingBehind) {
    { const host::PluginLibrary warmUp(SVX_PLUGIN_PATH); }
    const Footprint before;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const HMODULE module = ::LoadLibraryA(SVX_PLUGIN_PATH);
        ASSERT_NE(module, nullptr) << "cycle " << cycle + 1;
        ASSERT_TRUE(::FreeLibrary(module));
    }
    const Footprint after;
    std::cout << "reload: " << cycles << " bare cycles; before: " << before << "; after: " << after
              << "\n";
    expectFlat(before, after, cycles, handlesPerBareCycle);
}

DWORD WINAPI oneThreadSession(void* table) {
    const auto& t = *static_cast<const SVXInterfaceTable*>(table);
    const host::Encoder encoder(t);
    const host::ParamListBuilder params = host::buildDialectParams(1, {300, 0, 0, 0.01});
    const bool made = encoder.generate(params.records(), bytes("thread")).code == SVX_OK;
    const host::ParamListBuilder tooSmall = host::buildDialectParams(1, {1, 11, 0, 1});
    const bool refused =
        encoder.generate(tooSmall.records(), bytes("A")).code == SVX_ERR_IMAGE_TOO_SMALL;
    return made && refused ? 0 : 1;
}

TEST(DllReload, ShortLivedThreadsOfALoadedDllLeaveNothingBehind) {
    const host::PluginLibrary library(SVX_PLUGIN_PATH);
    const host::Plugin plugin(library.table());
    auto* table = const_cast<SVXInterfaceTable*>(&library.table());
    const auto runThread = [&] {
        const HANDLE thread = ::CreateThread(nullptr, 0, oneThreadSession, table, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ::WaitForSingleObject(thread, INFINITE);
        DWORD status = 1;
        ::GetExitCodeThread(thread, &status);
        ::CloseHandle(thread);
        ASSERT_EQ(status, 0u);
    };
    runThread();
    const Footprint before;
    for (int i = 0; i < threads; ++i) {
        runThread();
    }
    const Footprint after;
    std::cout << "threads: " << threads << " threads; before: " << before << "; after: " << after
              << "\n";
    expectFlat(before, after, threads, 0);
}

} // namespace
} // namespace svx::test
