// SPDX-License-Identifier: Apache-2.0
// A fixture that loads the fake plug-in with its settings cleared and its counters reset.
#pragma once

#include "host/DynamicLibrary.h"
#include "tests/host/FakePlugin.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace svx::test {

class FakePluginFixture : public ::testing::Test {
protected:
    static constexpr const char* fakePath = SVX_FAKE_PLUGIN_PATH;

    void SetUp() override {
        for (const char* name : {"SVX_FAKE_VERSION", "SVX_FAKE_EMPTY_SLOT",
                                 "SVX_FAKE_CREATE_PLUGIN", "SVX_FAKE_CREATE_ENCODER",
                                 "SVX_FAKE_GENERATE", "SVX_FAKE_BAD_RECORD", "SVX_FAKE_SIDE"}) {
            ::unsetenv(name);
        }
        // Our own handle keeps the fake loaded, so its counters survive every PluginLibrary.
        library_ = std::make_unique<host::DynamicLibrary>(fakePath);
        auto countersFn = reinterpret_cast<FakeCountersFn>(library_->symbol(fakeCountersName));
        ASSERT_NE(countersFn, nullptr);
        counters_ = countersFn();
        *counters_ = FakeCounters{};
    }

    static void set(const char* name, const std::string& value) {
        ::setenv(name, value.c_str(), 1);
    }

    const FakeCounters& counters() const { return *counters_; }

private:
    std::unique_ptr<host::DynamicLibrary> library_;
    FakeCounters* counters_ = nullptr;
};

} // namespace svx::test
