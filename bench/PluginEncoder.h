// SPDX-License-Identifier: Apache-2.0
// Our encoder, driven through the plug-in's function table exactly as a host drives it.
#pragma once

#include "bench/BenchEncoder.h"
#include "bench/PluginSession.h"
#include "host/Encoder.h"
#include "host/ParamListBuilder.h"

#include <memory>

namespace svx::bench {

class PluginEncoder : public BenchEncoder {
public:
    // moduleSize in pixels; the image is sized by the plug-in (Width and Height 0).
    PluginEncoder(std::shared_ptr<const PluginSession> session, int moduleSize);

    // One generate and its freeResult.
    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    std::shared_ptr<const PluginSession> session; // outlives the encoder object
    int moduleSize;
    host::Encoder encoder;
    host::ParamListBuilder params;
};

} // namespace svx::bench
