// An encoder object of a plug-in and its companion, and one generate call on them.
#pragma once

#include "host/ImageBlock.h"

#include <cstdint>
#include <optional>
#include <span>
#include <svx/svx_interface.h>

namespace svx::host {

struct GenerateResult {
    std::int32_t code = SVX_OK;      // the generate slot's return code
    std::optional<ImageBlock> image; // present exactly when code is SVX_OK
};

// Creates the encoder and its companion in the constructor and destroys both in the
// destructor. Move-only. Images it generated must be destroyed before it.
class Encoder {
public:
    // Throws HostError carrying createEncoder's code when it fails.
    explicit Encoder(const SVXInterfaceTable& table, std::uint32_t fourCC = SVX_ENCODER_FOURCC,
                     void* hostHandle = nullptr);
    ~Encoder();

    Encoder(Encoder&& other) noexcept
        : table_(other.table_), encoder_(other.encoder_), companion_(other.companion_) {
        other.table_ = nullptr;
    }
    Encoder& operator=(Encoder&& other) noexcept;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // One generation. Throws HostError when the inputs do not fit the boundary's 32-bit
    // counts, or when the plug-in reports success with an inconsistent image record (the
    // record is freed first).
    GenerateResult generate(std::span<const SVXGenParamRecord> params,
                            std::span<const std::uint8_t> message) const;

    SVXEncoder* handle() const noexcept { return encoder_; }
    SVXCompanion* companion() const noexcept { return companion_; }

private:
    void destroy() noexcept;

    const SVXInterfaceTable* table_; // null once moved from
    SVXEncoder* encoder_ = nullptr;
    SVXCompanion* companion_ = nullptr;
};

} // namespace svx::host
