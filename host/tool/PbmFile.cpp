// SPDX-License-Identifier: Apache-2.0
// Netpbm bitmaps (P4), written and read.
#include "host/tool/ImageCodecs.h"
#include "host/tool/ReadAt.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <unistd.h>

namespace svx::host {

// In PBM a 1 bit is black: the raster's bits inverted, the padding bits cleared.
bool writePbmFile(FdWriter& out, const RasterView& image) {
    // The single newline after the height is part of the format: readHeader takes exactly one
    // whitespace byte there and treats the next byte as pixels.
    if (!out.print("P4\n%d %d\n", image.width, image.height)) {
        return false;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.stride));
    const int tailBits = image.width % 8;
    // Keeps the leading tailBits bits of the last byte. For width 10, tailBits is 2 and 0xFF << 6,
    // cut to a byte, is 0xC0. A multiple of 8 needs its own case, since a shift by 8 would give 0
    // and erase the last eight pixels.
    const auto tailMask = static_cast<std::uint8_t>(tailBits == 0 ? 0xFF : 0xFF << (8 - tailBits));
    for (int y = 0; y < image.height; ++y) {
        std::transform(image.row(y), image.row(y) + image.stride, row.begin(),
                       [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
        // Inverting also flips the padding, so it is cleared afterwards. This relies on the stride
        // ending at the byte that holds the last pixels, with no extra bytes per row.
        row.back() &= tailMask;
        if (!out.write(row.data(), row.size())) {
            return false;
        }
    }
    return true;
}

namespace {

// Reads the next header number, skipping whitespace and comments; at most 10 digits.
bool headerNumber(const std::uint8_t* text, std::size_t size, std::size_t& at,
                  std::uint64_t& value) {
    while (at < size && (std::isspace(text[at]) || text[at] == '#')) {
        if (text[at] == '#') {
            // Stops on the newline rather than after it; the outer loop then skips it as
            // whitespace.
            while (at < size && text[at] != '\n') {
                ++at;
            }
        } else {
            ++at;
        }
    }
    const std::size_t start = at;
    value = 0;
    // Ten digits keep the value below 10,000,000,000, so it cannot overflow 64 bits.
    while (at < size && std::isdigit(text[at]) && at - start < 10) {
        value = value * 10 + (text[at++] - '0');
    }
    // Zero is refused along with a missing number, so a header that parses has both sides at least
    // 1.
    return at > start && value > 0;
}

// The header "P4 W H" and the offset of the first row, from the first bytes of a file.
struct PbmHeader {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::size_t dataOffset = 0;
};

std::optional<PbmHeader> readHeader(const std::uint8_t* text, std::size_t size) {
    PbmHeader header;
    std::size_t at = 2;
    // The order of these tests matters: each headerNumber call moves at forward, so the width must
    // be read before the height, and the byte after the height is checked last.
    if (size < 2 || text[0] != 'P' || text[1] != '4' ||
        !headerNumber(text, size, at, header.width) ||
        !headerNumber(text, size, at, header.height) || at >= size || !std::isspace(text[at])) {
        return std::nullopt;
    }
    // Just one whitespace byte is skipped, because a pixel byte may itself have the value of a
    // space or newline. "P4\n10 2\n" gives offset 8.
    header.dataOffset = at + 1;
    return header;
}

} // namespace

std::string readPbmRows(int fd, int width, int height, const RowSink& onRow) {
    std::uint8_t start[256];
    // The whole header, comments included, must fit in these 256 bytes, or it is refused.
    const ssize_t got = readAt(fd, start, sizeof start, 0);
    const std::optional<PbmHeader> header =
        got > 0 ? readHeader(start, static_cast<std::size_t>(got)) : std::nullopt;
    if (!header || header->width != static_cast<std::uint64_t>(width) ||
        header->height != static_cast<std::uint64_t>(height)) {
        return "the PBM header does not describe the image's size";
    }
    const auto stride = static_cast<std::size_t>((width + 7) / 8);
    std::vector<std::uint8_t> row(stride);
    auto offset = static_cast<off_t>(header->dataOffset);
    for (int y = 0; y < height; ++y) {
        std::size_t filled = 0;
        // One read may return fewer bytes than asked for, so the row is filled piece by piece; 0
        // or a negative result before it is full ends the reading.
        while (filled < stride) {
            const ssize_t n = readAt(fd, row.data() + filled, stride - filled, offset);
            if (n <= 0) {
                return "the PBM file ends early or cannot be read";
            }
            filled += static_cast<std::size_t>(n);
            offset += n;
        }
        // Undoes the inversion of writePbmFile, so onRow gets bits in the raster's sense. The
        // cleared padding bits come back as ones.
        for (std::uint8_t& byte : row) {
            byte = static_cast<std::uint8_t>(~byte);
        }
        // The buffer is reused for the next row, so onRow must copy what it wants to keep. Rows
        // already delivered are not taken back if a later one fails.
        onRow(y, row.data());
    }
    return "";
}

std::optional<GrayImage> readPbmFile(const std::vector<std::uint8_t>& file) {
    const std::optional<PbmHeader> header = readHeader(file.data(), file.size());
    // In 64 bits: on a 32-bit system the pixel count of a large header would wrap.
    if (!header || header->width > 1'000'000 || header->height > 1'000'000) {
        return std::nullopt;
    }
    const std::uint64_t stride = (header->width + 7) / 8;
    // The subtraction cannot wrap, because readHeader accepts only a header whose data offset is
    // within the file. With sides of at most 1,000,000 the products fit in 64 bits; the first test
    // matters where std::size_t is narrower. Bytes after the last row are ignored.
    if (header->width * header->height > std::numeric_limits<std::size_t>::max() / 2 ||
        file.size() - header->dataOffset < stride * header->height) {
        return std::nullopt;
    }
    GrayImage gray;
    gray.width = static_cast<int>(header->width);
    gray.height = static_cast<int>(header->height);
    gray.pixels.resize(static_cast<std::size_t>(header->width * header->height));
    for (int y = 0; y < gray.height; ++y) {
        for (int x = 0; x < gray.width; ++x) {
            const std::uint8_t byte =
                file[header->dataOffset + static_cast<std::size_t>(y) * stride +
                     static_cast<std::size_t>(x / 8)];
            // The leftmost pixel is the highest bit: x = 10 is in the row's second byte, shifted
            // down by 7 - 2 = 5. A set bit is black and becomes gray level 0.
            const bool black = (byte >> (7 - x % 8)) & 1;
            gray.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(gray.width) +
                        static_cast<std::size_t>(x)] = black ? 0 : 255;
        }
    }
    return gray;
}

} // namespace svx::host
