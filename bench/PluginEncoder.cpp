// SPDX-License-Identifier: Apache-2.0
// Generation through the table with the default dialect's parameters: Width and Height 0 (the
// plug-in sizes the image), Resolution 1 pixel per unit, moduleWidth in those units.
#include "bench/PluginEncoder.h"

#include "host/DialectParams.h"

namespace svx::bench {

PluginEncoder::PluginEncoder(std::shared_ptr<const PluginSession> plugin, int pixelsPerModule)
    : session(std::move(plugin)), moduleSize(pixelsPerModule), encoder(session->table()),
      params(host::buildDialectParams(1, {.resolution = 1.0,
                                          .width = 0.0,
                                          .height = 0.0,
                                          .moduleWidth = static_cast<double>(moduleSize)})) {}

SymbolSize PluginEncoder::encode(std::span<const std::uint8_t> message) {
    const host::GenerateResult result = encoder.generate(params.records(), message);
    if (!result.image) {
        return {};
    }
    // The plug-in sizes the image as the symbol plus one module of quiet zone on each side;
    // the image goes back through freeResult when result leaves scope.
    return {result.image->height() / moduleSize - 2, result.image->width() / moduleSize - 2};
}

} // namespace svx::bench
