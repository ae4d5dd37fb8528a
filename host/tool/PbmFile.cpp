// Netpbm bitmaps (P4), written and read.
#include "host/tool/ImageCodecs.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace svx::host {

// In PBM a 1 bit is black: the raster's bits inverted, the padding bits cleared.
bool writePbmFile(std::FILE* stream, const RasterView& image) {
    if (std::fprintf(stream, "P4\n%d %d\n", image.width, image.height) < 0) {
        return false;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.stride));
    const int tailBits = image.width % 8;
    const auto tailMask = static_cast<std::uint8_t>(tailBits == 0 ? 0xFF : 0xFF << (8 - tailBits));
    for (int y = 0; y < image.height; ++y) {
        std::transform(image.row(y), image.row(y) + image.stride, row.begin(),
                       [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
        row.back() &= tailMask;
        if (std::fwrite(row.data(), 1, row.size(), stream) != row.size()) {
            return false;
        }
    }
    return true;
}

namespace {

// Reads the next header number, skipping whitespace and comments.
bool headerNumber(const std::vector<std::uint8_t>& file, std::size_t& at, int& value) {
    while (at < file.size() && (std::isspace(file[at]) || file[at] == '#')) {
        if (file[at] == '#') {
            while (at < file.size() && file[at] != '\n') {
                ++at;
            }
        } else {
            ++at;
        }
    }
    long long number = 0;
    const std::size_t start = at;
    while (at < file.size() && std::isdigit(file[at]) && number <= 1'000'000) {
        number = number * 10 + (file[at++] - '0');
    }
    value = static_cast<int>(number);
    return at > start && number > 0 && number <= 1'000'000;
}

} // namespace

std::optional<GrayImage> readPbmFile(const std::vector<std::uint8_t>& file) {
    std::size_t at = 2;
    GrayImage gray;
    if (!headerNumber(file, at, gray.width) || !headerNumber(file, at, gray.height) ||
        at >= file.size() || !std::isspace(file[at])) {
        return std::nullopt;
    }
    ++at;
    // In 64 bits: on a 32-bit system the pixel count of a large header would wrap.
    const std::uint64_t stride = (static_cast<std::uint64_t>(gray.width) + 7) / 8;
    if (static_cast<std::uint64_t>(gray.width) * static_cast<std::uint64_t>(gray.height) >
            std::numeric_limits<std::size_t>::max() / 2 ||
        file.size() - at < stride * static_cast<std::uint64_t>(gray.height)) {
        return std::nullopt;
    }
    gray.pixels.resize(static_cast<std::size_t>(gray.width) *
                       static_cast<std::size_t>(gray.height));
    for (int y = 0; y < gray.height; ++y) {
        for (int x = 0; x < gray.width; ++x) {
            const std::uint8_t byte =
                file[at + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                     static_cast<std::size_t>(x / 8)];
            const bool black = (byte >> (7 - x % 8)) & 1;
            gray.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(gray.width) +
                        static_cast<std::size_t>(x)] = black ? 0 : 255;
        }
    }
    return gray;
}

} // namespace svx::host
