// Generation through the table with the default dialect's parameters: Width and Height 0 (the
// plug-in sizes the image), Resolution 1 pixel per unit, moduleWidth in those units.
#include "bench/PluginEncoder.h"

#include <cstring>
#include <stdexcept>

namespace svx::bench {

namespace {

SVXGenParamRecord realParameter(const char* name, double value) {
    SVXGenParamRecord record{};
    std::strncpy(record.name, name, SVX_PARAM_NAME_SIZE - 1);
    record.type = SVX_PARAM_REAL;
    record.value.real = value;
    return record;
}

} // namespace

PluginEncoder::PluginEncoder(std::shared_ptr<const PluginSession> plugin, int pixelsPerModule)
    : session(std::move(plugin)), moduleSize(pixelsPerModule) {
    if (session->table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion) !=
        SVX_OK) {
        throw std::runtime_error("the plug-in did not create an encoder");
    }
    records = {realParameter("Width", 0.0), realParameter("Height", 0.0),
               realParameter("Resolution", 1.0), realParameter("moduleWidth", moduleSize)};
}

PluginEncoder::~PluginEncoder() {
    session->table().destroyEncoder(encoder, companion);
}

SymbolSize PluginEncoder::encode(std::span<const std::uint8_t> message) {
    const SVXMessageRecord input{message.data(), static_cast<std::uint32_t>(message.size())};
    SVXImageRecord image{};
    const SVXInterfaceTable& table = session->table();
    if (table.generate(encoder, records.data(), static_cast<std::uint32_t>(records.size()), &input,
                       &image) != SVX_OK) {
        return {};
    }
    // The plug-in sizes the image as the symbol plus one module of quiet zone on each side.
    const SymbolSize size{image.height / moduleSize - 2, image.width / moduleSize - 2};
    table.freeResult(encoder, &image);
    return size;
}

} // namespace svx::bench
