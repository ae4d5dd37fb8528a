// SPDX-License-Identifier: Apache-2.0
// The thread's last-error value belongs to the host: every table function leaves it as the host
// set it, on the first use after a load (when the plug-in builds what it builds once), later,
// and on the first use from a new thread, on success and on failure.
#include "host/DialectParams.h"
#include "host/PluginLibrary.h"

#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace svx::test {
namespace {

constexpr DWORD hostValue = 0xBEEF;

// The calls of one host session, in order, each with the slot it calls and the code it must
// answer. Every slot appears, most of them with a failing call as well.
class Session {
public:
    // messageLength: the bytes of a second generation, so that each session can draw a symbol
    // size not drawn before in the process.
    Session(const SVXInterfaceTable& table, std::uint32_t messageLength)
        : svx_(table), text_(messageLength, '7') {}

    // Runs every call with the thread's last error set to hostValue before it, and returns the
    // calls after which it was anything else, with the value found.
    std::vector<std::string> run() {
        std::vector<std::string> changed;
        for (const Step& step : steps()) {
            ::SetLastError(hostValue);
            const std::int32_t code = step.call();
            const DWORD after = ::GetLastError();
            EXPECT_EQ(code, step.expected) << step.name;
            if (after != hostValue) {
                changed.push_back(step.name + " left " + std::to_string(after));
            }
            slots_.insert(step.slot);
        }
        return changed;
    }

    const std::set<int>& slotsCalled() const { return slots_; }

private:
    struct Step {
        int slot;
        std::string name;
        std::int32_t expected;
        std::function<std::int32_t()> call;
    };

    std::int32_t generate(const host::ParamListBuilder& params, const std::string& text) {
        const SVXMessageRecord message{reinterpret_cast<const std::uint8_t*>(text.data()),
                                       static_cast<std::uint32_t>(text.size())};
        return svx_.generate(encoder_, params.records().data(),
                             static_cast<std::uint32_t>(params.size()), &message, &image_);
    }

    std::vector<Step> steps() {
        const auto name = [this](SVXGetStringFn slot) {
            return [this, slot] { return slot(buffer_, sizeof buffer_, &length_); };
        };
        const auto nameWithoutLength = [this](SVXGetStringFn slot) {
            return [this, slot] { return slot(buffer_, sizeof buffer_, nullptr); };
        };
        return {
            {0, "getSoftwareName", SVX_OK, name(svx_.getSoftwareName)},
            {0, "getSoftwareName, lengthOut NULL", SVX_ERR_INTERNAL,
             nameWithoutLength(svx_.getSoftwareName)},
            {1, "noOperation", SVX_OK, [this] { return svx_.noOperation(); }},
            {4, "getEncoderName without a plug-in", SVX_ERR_INTERNAL, name(svx_.getEncoderName)},
            {2, "createPlugin", SVX_OK, [this] { return svx_.createPlugin(nullptr); }},
            {4, "getEncoderName", SVX_OK, name(svx_.getEncoderName)},
            {5, "getEncoderVersion", SVX_OK, name(svx_.getEncoderVersion)},
            {6, "getPluginDescription", SVX_OK, name(svx_.getPluginDescription)},
            {7, "getPluginVersion", SVX_OK, name(svx_.getPluginVersion)},
            {7, "getPluginVersion, lengthOut NULL", SVX_ERR_INTERNAL,
             nameWithoutLength(svx_.getPluginVersion)},
            {8, "createEncoder, another code", SVX_ERR_PARAMETER,
             [this] { return svx_.createEncoder(nullptr, 0x78787878u, &encoder_, &companion_); }},
            {8, "createEncoder", SVX_OK,
             [this] {
                 return svx_.createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder_, &companion_);
             }},
            {9, "encoderNoOperation", SVX_OK, [this] { return svx_.encoderNoOperation(encoder_); }},
            {9, "encoderNoOperation, encoder NULL", SVX_ERR_INTERNAL,
             [this] { return svx_.encoderNoOperation(nullptr); }},
            {11, "generate", SVX_OK, [this] { return generate(atThreeHundred_, "Hello, world"); }},
            {12, "freeResult", SVX_OK, [this] { return svx_.freeResult(encoder_, &image_); }},
            {11, "generate, another size", SVX_OK,
             [this] { return generate(atThreeHundred_, text_); }},
            {12, "freeResult, another size", SVX_OK,
             [this] { return svx_.freeResult(encoder_, &image_); }},
            {11, "generate, image too small", SVX_ERR_IMAGE_TOO_SMALL,
             [this] { return generate(tooSmall_, "A"); }},
            {11, "generate, Resolution 0.5", SVX_ERR_RESOLUTION,
             [this] { return generate(badResolution_, "A"); }},
            {12, "freeResult, result NULL", SVX_ERR_INTERNAL,
             [this] { return svx_.freeResult(encoder_, nullptr); }},
            {10, "destroyEncoder", SVX_OK,
             [this] { return svx_.destroyEncoder(encoder_, companion_); }},
            {3, "destroyPlugin", SVX_OK, [this] { return svx_.destroyPlugin(); }},
            {3, "destroyPlugin without a plug-in", SVX_OK, [this] { return svx_.destroyPlugin(); }},
        };
    }

    const SVXInterfaceTable& svx_;
    std::string text_;
    host::ParamListBuilder atThreeHundred_ = host::buildDialectParams(1, {300, 0, 0, 0.01});
    host::ParamListBuilder tooSmall_ = host::buildDialectParams(1, {1, 11, 0, 1});
    host::ParamListBuilder badResolution_ = host::buildDialectParams(1, {0.5, 0, 0, 0.01});
    char buffer_[64] = {};
    std::uint32_t length_ = 0;
    SVXEncoder* encoder_ = nullptr;
    SVXCompanion* companion_ = nullptr;
    SVXImageRecord image_{};
    std::set<int> slots_;
};

void expectKept(const std::string& phase, Session& session) {
    const std::vector<std::string> changed = session.run();
    EXPECT_EQ(session.slotsCalled().size(), std::size_t{SVX_SLOT_COUNT});
    for (const std::string& call : changed) {
        ADD_FAILURE() << phase << ": " << call;
    }
    std::cout << "lasterror: " << phase << ": " << session.slotsCalled().size() << " slots, "
              << (changed.empty() ? "every call kept 0xBEEF" : "some calls changed it") << "\n";
}

DWORD WINAPI sessionOnNewThread(void* table) {
    Session session(*static_cast<const SVXInterfaceTable*>(table), 600);
    expectKept("first use on a new thread", session);
    return 0;
}

TEST(LastError, EveryTableFunctionLeavesTheHostsValue) {
    for (const char* load : {"first load", "second load"}) {
        const host::PluginLibrary library(SVX_PLUGIN_PATH);
        Session first(library.table(), 100);
        expectKept(std::string(load) + ", first use", first);
        Session later(library.table(), 300);
        expectKept(std::string(load) + ", later use", later);
        const HANDLE thread =
            ::CreateThread(nullptr, 0, sessionOnNewThread,
                           const_cast<SVXInterfaceTable*>(&library.table()), 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
}

} // namespace
} // namespace svx::test
