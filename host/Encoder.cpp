// SPDX-License-Identifier: Apache-2.0
// Encoder object lifetime and the generate call.
#include "host/Encoder.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"

#include <limits>

namespace svx::host {

namespace {

// Creates an encoder pair through the plug-in's function table and runs generate calls on it.
// Creation fills a plain struct that the member handle takes over only once it is complete. Each
// generate call narrows its counts to 32 bits, hands the plug-in a zeroed record, and wraps a
// successful result in an owning image before checking it.
constexpr std::size_t maxCount = std::numeric_limits<std::uint32_t>::max();

// A successful record must describe the block it names: rows of (width + 7) / 8 bytes.
bool consistent(const SVXImageRecord& record) {
    if (record.data == nullptr || record.width <= 0 || record.height <= 0 || record.format != 1) {
        return false;
    }
    // Widened to 64 bits so neither the rounding nor the product can overflow. A 9-pixel row takes
    // (9 + 7) / 8 = 2 bytes, so 10 rows must report 20.
    const std::int64_t stride = (static_cast<std::int64_t>(record.width) + 7) / 8;
    return record.byteCount == stride * record.height;
}

} // namespace

Encoder::Encoder(const SVXInterfaceTable& table, std::uint32_t fourCC, void* hostHandle)
    : objects_(create(table, fourCC, hostHandle)) {}

// Nothing is held until both objects exist, so a failed creation destroys nothing twice.
Encoder::Objects Encoder::create(const SVXInterfaceTable& table, std::uint32_t fourCC,
                                 void* hostHandle) {
    Objects objects{&table};
    const std::int32_t code =
        table.createEncoder(hostHandle, fourCC, &objects.encoder, &objects.companion);
    if (code != SVX_OK) {
        throw HostError("cannot create the encoder: " + describeReturnCode(code), code);
    }
    // No handle owns the pair yet, so a companion that came back alone is returned here by hand.
    if (objects.encoder == nullptr) {
        table.destroyEncoder(nullptr, objects.companion);
        throw HostError("the plug-in reported an encoder but returned none");
    }
    return objects;
}

GenerateResult Encoder::generate(std::span<const SVXGenParamRecord> params,
                                 std::span<const std::uint8_t> message) const {
    if (params.size() > maxCount || message.size() > maxCount) {
        throw HostError("too many parameters or message bytes for one generate call");
    }
    const SVXMessageRecord messageRecord{message.data(),
                                         static_cast<std::uint32_t>(message.size())};
    SVXImageRecord record{};
    GenerateResult result;
    const Objects& objects = objects_.get();
    result.code =
        objects.table->generate(objects.encoder, params.data(),
                                static_cast<std::uint32_t>(params.size()), &messageRecord, &record);
    // A refusal is an ordinary result, not an exception, and its record is never passed to
    // freeResult.
    if (result.code != SVX_OK) {
        return result;
    }
    // Takes ownership before the check, so the throw below still gives the block back to the
    // plug-in.
    ImageBlock image(*objects.table, objects.encoder, record);
    if (!consistent(record)) {
        throw HostError("the plug-in returned an inconsistent image record");
    }
    result.image.emplace(std::move(image));
    return result;
}

} // namespace svx::host
