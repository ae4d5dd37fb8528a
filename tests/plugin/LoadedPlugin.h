// SPDX-License-Identifier: Apache-2.0
// Fixtures over the built DataMatrix.svx, loaded the way a host loads it.
#pragma once

#include "host/ParamListBuilder.h"
#include "host/PluginLibrary.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string_view>
#include <svx/svx_interface.h>

namespace svx::test {

// The library, loaded for one test and unloaded after it. A plug-in object the test left
// behind is destroyed first.
class LoadedPlugin : public ::testing::Test {
protected:
    ~LoadedPlugin() override { table().destroyPlugin(); }

    const SVXInterfaceTable& table() const noexcept { return library.table(); }

    host::PluginLibrary library{SVX_PLUGIN_PATH};
};

// A plug-in object and one encoder with its companion, made through the table.
class LoadedEncoder : public LoadedPlugin {
protected:
    LoadedEncoder() {
        EXPECT_EQ(table().createPlugin(nullptr), SVX_OK);
        EXPECT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion), SVX_OK);
    }
    ~LoadedEncoder() override { table().destroyEncoder(encoder, companion); }

    std::int32_t generate(const host::ParamListBuilder& params, std::string_view message,
                          SVXImageRecord& result) const {
        const SVXMessageRecord record{reinterpret_cast<const std::uint8_t*>(message.data()),
                                      static_cast<std::uint32_t>(message.size())};
        return table().generate(encoder, params.records().data(),
                                static_cast<std::uint32_t>(params.size()), &record, &result);
    }

    SVXEncoder* encoder = nullptr;
    SVXCompanion* companion = nullptr;
};

// A record no generate would write: any change to it shows.
inline SVXImageRecord sentinelRecord() {
    SVXImageRecord record;
    std::memset(&record, 0xA5, sizeof record);
    return record;
}

inline bool sameBytes(const SVXImageRecord& a, const SVXImageRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace svx::test
