// A successful generate's image, returned to the plug-in exactly once.
#pragma once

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
        : table_(&table), encoder_(encoder), record_(record) {}
    ~ImageBlock() { release(); }

    ImageBlock(ImageBlock&& other) noexcept
        : table_(other.table_), encoder_(other.encoder_), record_(other.record_) {
        other.table_ = nullptr;
    }
    ImageBlock& operator=(ImageBlock&& other) noexcept;
    ImageBlock(const ImageBlock&) = delete;
    ImageBlock& operator=(const ImageBlock&) = delete;

    const std::uint8_t* data() const noexcept { return record_.data; }
    std::int32_t byteCount() const noexcept { return record_.byteCount; }
    std::int32_t width() const noexcept { return record_.width; }
    std::int32_t height() const noexcept { return record_.height; }
    // Bytes per row: the width in pixels rounded up to whole bytes.
    std::int32_t stride() const noexcept { return (record_.width + 7) / 8; }
    const SVXImageRecord& record() const noexcept { return record_; }

    // Pixel (x, y) from the top-left corner is dark (bit 0); the caller stays inside the image.
    bool isDark(int x, int y) const noexcept {
        const std::uint8_t byte =
            record_.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride()) +
                         static_cast<std::size_t>(x / 8)];
        return ((byte >> (7 - x % 8)) & 1) == 0;
    }

private:
    void release() noexcept;

    const SVXInterfaceTable* table_; // null once moved from
    SVXEncoder* encoder_;
    SVXImageRecord record_;
};

} // namespace svx::host
