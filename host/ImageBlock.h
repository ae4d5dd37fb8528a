// SPDX-License-Identifier: Apache-2.0
// A successful generate's image, returned to the plug-in exactly once.
#pragma once

#include "host/UniqueHandle.h"

#include <cstddef>
#include <cstdint>
#include <svx/svx_interface.h>

namespace svx::host {

// Owns one result record of a successful generate and hands it to freeResult in its
// destructor. Move-only. The encoder that made it must outlive it, since freeResult is a call
// on that encoder.
class ImageBlock {
public:
    ImageBlock(const SVXInterfaceTable& table, SVXEncoder* encoder, const SVXImageRecord& record)
        : block_(Block{&table, encoder, record}) {}

    const std::uint8_t* data() const noexcept { return record().data; }
    std::int32_t byteCount() const noexcept { return record().byteCount; }
    std::int32_t width() const noexcept { return record().width; }
    std::int32_t height() const noexcept { return record().height; }
    // Bytes per row: the width in pixels rounded up to whole bytes.
    std::int32_t stride() const noexcept { return (record().width + 7) / 8; }
    const SVXImageRecord& record() const noexcept { return block_.get().record; }

    // Pixel (x, y) from the top-left corner is dark (bit 0); the caller stays inside the image.
    bool isDark(int x, int y) const noexcept {
        const std::uint8_t byte =
            data()[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride()) +
                   static_cast<std::size_t>(x / 8)];
        return ((byte >> (7 - x % 8)) & 1) == 0;
    }

private:
    // The record and the encoder whose freeResult takes it back.
    struct Block {
        const SVXInterfaceTable* table = nullptr; // null: nothing held
        SVXEncoder* encoder = nullptr;
        SVXImageRecord record{};
        bool held() const noexcept { return table != nullptr; }
        void release() const noexcept;
    };

    UniqueHandle<Block> block_;
};

} // namespace svx::host
