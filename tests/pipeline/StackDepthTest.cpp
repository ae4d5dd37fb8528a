// SPDX-License-Identifier: Apache-2.0
// How much of the caller's stack a generation takes: every size's first generation in a fresh
// process, and a later one, each run on a thread that leaves the plug-in only `stackLeft` bytes.
//
// The test program runs itself as the child of each case (a fresh process, so that the size's
// first generation in it is the measured one). The child starts a thread with a stack of its
// own, uses that stack up until `stackLeft` bytes remain above its lowest usable address, fills
// those bytes with a pattern and calls the plug-in; a generation that needs more crashes the
// child. The pattern left untouched shows what the call used, which the child prints.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <malloc.h>
#include <process.h>
#include <windows.h>
#else
#include <alloca.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace svx::test {
namespace {

// What the plug-in's generations may use of the caller's stack is stated in the public header
// (16 KiB); the children leave it a little more, so that the caller's own frames above the call
// fit, too.
// A child run by hand may be given another figure, to measure what a generation uses.
std::size_t stackLeft = 20 * 1024;
constexpr unsigned char pattern = 0x5A;

std::string selfPath;

// A message of exactly the data capacity of the size in digit pairs, one codeword each, so that
// the size chosen is sizeIndex.
std::string messageFor(std::int32_t sizeIndex) {
    return std::string(static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex)) * 2,
                       '7');
}

// One generation of sizeIndex through the plug-in; 0 when it answers SVX_OK with the symbol's
// image (the default image: the symbol and a one-module quiet zone at one pixel a module).
int generateOnce(const host::Encoder& encoder, std::int32_t sizeIndex) {
    const host::ParamListBuilder params = host::buildDialectParams(1, {1.0, 0.0, 0.0, 1.0});
    const std::string message = messageFor(sizeIndex);
    const host::GenerateResult result = encoder.generate(
        params.records(), {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
    if (result.code != SVX_OK || !result.image) {
        return 10 + result.code;
    }
    return result.image->record().width == SymbolAttributes::columns(sizeIndex) + 2 ? 0 : 2;
}

struct ThreadCall {
    const host::Encoder* encoder;
    std::int32_t sizeIndex;
    unsigned char* lowest; // the thread's lowest usable stack address
    int status = 1;
    std::size_t used = 0;
};

// Fills `bytes` of the stack below its caller's frame with the pattern; returns the lowest
// byte filled.
[[gnu::noinline]] std::uintptr_t paintBelow(std::size_t bytes) {
    // A loop, not memset: a library call resolved this deep would use the stack below.
    auto* const block = static_cast<volatile unsigned char*>(alloca(bytes));
    for (std::size_t k = 0; k < bytes; ++k) {
        block[k] = pattern;
    }
    return reinterpret_cast<std::uintptr_t>(block);
}

[[gnu::noinline]] void callPlugin(ThreadCall& call) {
    call.status = generateOnce(*call.encoder, call.sizeIndex);
}

// Uses the stack down to `stackLeft` bytes above the lowest usable address, then makes the
// call there.
[[gnu::noinline]] void callWithStackLeft(ThreadCall& call) {
    unsigned char here = 0;
    auto* const top = &here;
    const auto available = static_cast<std::size_t>(top - call.lowest);
    // This frame, the alloca's rounding and the next call's return address stay above the
    // block: 256 bytes are ample.
    const std::size_t consumed = available - stackLeft - 256;
    auto* const block = static_cast<unsigned char*>(alloca(consumed));
    asm volatile("" : : "r"(block) : "memory");
    const auto belowBlock = static_cast<std::size_t>(block - call.lowest);
    const auto* untouched = reinterpret_cast<const unsigned char*>(paintBelow(belowBlock - 512));
    callPlugin(call);
    while (untouched < block && *untouched == pattern) {
        ++untouched;
    }
    call.used = static_cast<std::size_t>(block - untouched);
}

// A stack far larger than any generation needs, so that only the consumption above limits it.
constexpr std::size_t threadStack = 1024 * 1024;

#ifdef _WIN32
// The last pages of a Windows thread's stack are its guard region: a stack that reaches them
// overflows. Four pages are counted as unusable, more than Windows and Wine keep.
constexpr std::size_t guardRegion = 4 * 4096;

DWORD WINAPI threadMain(void* argument) {
    auto& call = *static_cast<ThreadCall*>(argument);
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    call.lowest = reinterpret_cast<unsigned char*>(low) + guardRegion;
    callWithStackLeft(call);
    return 0;
}

bool runOnSmallStack(ThreadCall& call) {
    HANDLE thread = CreateThread(nullptr, threadStack, threadMain, &call,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) {
        return false;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return true;
}
#else
void* threadMain(void* argument) {
    callWithStackLeft(*static_cast<ThreadCall*>(argument));
    return nullptr;
}

// The thread's stack is mapped here with an inaccessible page below it, so that going past
// its lowest address is a crash and never a write into other memory.
bool runOnSmallStack(ThreadCall& call) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* const mapping = mmap(nullptr, threadStack + page, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return false;
    }
    auto* const base = static_cast<unsigned char*>(mapping);
    mprotect(base, page, PROT_NONE);
    call.lowest = base + page;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, base + page, threadStack);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, threadMain, &call) == 0;
    pthread_attr_destroy(&attributes);
    if (started) {
        pthread_join(thread, nullptr);
    }
    munmap(mapping, threadStack + page);
    return started;
}
#endif

// The child: loads the plug-in, generates once on this thread first when `later`, then once on
// the thread with little stack. Exit status 0 when that generation succeeded.
//     pipeline_stack_tests --stack-child SIZE_INDEX first|later [BYTES_LEFT]
int runChild(std::int32_t sizeIndex, bool later) {
    try {
        host::PluginLibrary library(SVX_PLUGIN_PATH);
        host::Plugin plugin(library.table());
        host::Encoder encoder(library.table());
        if (later && generateOnce(encoder, sizeIndex) != 0) {
            return 3;
        }
        ThreadCall call{&encoder, sizeIndex, nullptr};
        if (!runOnSmallStack(call)) {
            return 4;
        }
        std::printf("stack used: %zu bytes\n", call.used);
        return call.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 5;
    }
}

int runSelf(std::int32_t sizeIndex, bool later) {
    const std::string size = std::to_string(sizeIndex);
    const char* const phase = later ? "later" : "first";
#ifdef _WIN32
    const std::string quoted = "\"" + selfPath + "\"";
    std::fflush(nullptr);
    return static_cast<int>(_spawnl(_P_WAIT, selfPath.c_str(), quoted.c_str(), "--stack-child",
                                    size.c_str(), phase, nullptr));
#else
    std::vector<std::string> arguments{selfPath, "--stack-child", size, phase};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    std::fflush(nullptr);
    if (posix_spawn(&child, selfPath.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

struct StackCase {
    std::int32_t sizeIndex;
    bool later;
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << "size index " << c.sizeIndex << (c.later ? ", later" : ", first");
}

class GenerationStack : public testing::TestWithParam<StackCase> {};

TEST_P(GenerationStack, FitsWhatTheCallerLeaves) {
    const StackCase c = GetParam();
    EXPECT_EQ(runSelf(c.sizeIndex, c.later), 0)
        << "a generation of size index " << c.sizeIndex << (c.later ? " after a first" : "")
        << " with " << stackLeft << " bytes of stack left";
}

std::vector<StackCase> everySizeFirstAndLater() {
    std::vector<StackCase> cases;
    for (std::int32_t i = 0; i < SymbolAttributes::squareSizeCount; ++i) {
        cases.push_back({i, false});
        cases.push_back({i, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySize, GenerationStack, testing::ValuesIn(everySizeFirstAndLater()),
                         [](const testing::TestParamInfo<StackCase>& param) {
                             return "Size" + std::to_string(param.param.sizeIndex) +
                                    (param.param.later ? "Later" : "First");
                         });

std::string executablePath(const char* argv0) {
#ifdef _WIN32
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string(argv0);
#else
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length))
                      : std::string(argv0);
#endif
}

} // namespace
} // namespace svx::test

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--stack-child") == 0) {
        if (argc == 5) {
            svx::test::stackLeft = static_cast<std::size_t>(std::atol(argv[4]));
        }
        return svx::test::runChild(std::atoi(argv[2]), std::strcmp(argv[3], "later") == 0);
    }
    svx::test::selfPath = svx::test::executablePath(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
