// Encoder object lifetime and the generate call.
#include "host/Encoder.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"

#include <limits>

namespace svx::host {

namespace {

constexpr std::size_t maxCount = std::numeric_limits<std::uint32_t>::max();

// A successful record must describe the block it names: rows of (width + 7) / 8 bytes.
bool consistent(const SVXImageRecord& record) {
    if (record.data == nullptr || record.width <= 0 || record.height <= 0 || record.format != 1) {
        return false;
    }
    const std::int64_t stride = (static_cast<std::int64_t>(record.width) + 7) / 8;
    return record.byteCount == stride * record.height;
}

} // namespace

Encoder::Encoder(const SVXInterfaceTable& table, std::uint32_t fourCC, void* hostHandle)
    : table_(&table) {
    const std::int32_t code = table.createEncoder(hostHandle, fourCC, &encoder_, &companion_);
    if (code != SVX_OK) {
        throw HostError("cannot create the encoder: " + describeReturnCode(code), code);
    }
    if (encoder_ == nullptr) {
        table.destroyEncoder(nullptr, companion_);
        throw HostError("the plug-in reported an encoder but returned none");
    }
}

Encoder::~Encoder() {
    destroy();
}

Encoder& Encoder::operator=(Encoder&& other) noexcept {
    if (this != &other) {
        destroy();
        table_ = other.table_;
        encoder_ = other.encoder_;
        companion_ = other.companion_;
        other.table_ = nullptr;
    }
    return *this;
}

void Encoder::destroy() noexcept {
    if (table_ != nullptr) {
        table_->destroyEncoder(encoder_, companion_);
        table_ = nullptr;
    }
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
    result.code =
        table_->generate(encoder_, params.data(), static_cast<std::uint32_t>(params.size()),
                         &messageRecord, &record);
    if (result.code != SVX_OK) {
        return result;
    }
    ImageBlock image(*table_, encoder_, record);
    if (!consistent(record)) {
        throw HostError("the plug-in returned an inconsistent image record");
    }
    result.image.emplace(std::move(image));
    return result;
}

} // namespace svx::host
