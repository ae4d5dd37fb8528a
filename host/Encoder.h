// SPDX-License-Identifier: Apache-2.0
// An encoder object of a plug-in and its companion, and one generate call on them.
#pragma once

#include "host/ImageBlock.h"
#include "host/UniqueHandle.h"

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

    // One generation. Throws HostError when the inputs do not fit the boundary's 32-bit
    // counts, or when the plug-in reports success with an inconsistent image record (the
    // record is freed first).
    GenerateResult generate(std::span<const SVXGenParamRecord> params,
                            std::span<const std::uint8_t> message) const;

    SVXEncoder* handle() const noexcept { return objects_.get().encoder; }
    SVXCompanion* companion() const noexcept { return objects_.get().companion; }

private:
    // The encoder and its companion, destroyed together.
    struct Objects {
        const SVXInterfaceTable* table = nullptr; // null: nothing held
        SVXEncoder* encoder = nullptr;
        SVXCompanion* companion = nullptr;
        bool held() const noexcept { return table != nullptr; }
        void release() const noexcept { table->destroyEncoder(encoder, companion); }
    };

    static Objects create(const SVXInterfaceTable& table, std::uint32_t fourCC, void* hostHandle);

    UniqueHandle<Objects> objects_;
};

} // namespace svx::host
