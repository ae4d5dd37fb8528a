// SPDX-License-Identifier: Apache-2.0
// Decoding written image files with the readers.
#include "tests/host/DecodedFile.h"

#include "host/readers/Readers.h"
#include "host/tool/ImageFiles.h"

namespace svx::test {

// Reads an image file, enlarges it if it is small, and returns the bytes of the symbol found in
// it. Failures come back as the texts "<unreadable>" and "<no symbol>" and not as exceptions, so a
// comparison with the expected message shows which step failed.
std::string decodeImageFile(const std::string& path) {
    const std::optional<host::GrayImage> image = host::readImageFile(path);
    if (!image) {
        return "<unreadable>";
    }
    // Both sides must be at most 600 for the factor of 3, which keeps the enlarged image within
    // 1800 by 1800.
    const int scale = image->width <= 600 && image->height <= 600 ? 3 : 1;
    host::GrayImage scaled;
    scaled.width = image->width * scale;
    scaled.height = image->height * scale;
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width) *
                         static_cast<std::size_t>(scaled.height));
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            // Integer division repeats each source pixel in a square block: at scale 3, columns 3,
            // 4 and 5 all read source column 1.
            scaled.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.width) +
                          static_cast<std::size_t>(x)] =
                image->pixels[static_cast<std::size_t>(y / scale) *
                                  static_cast<std::size_t>(image->width) +
                              static_cast<std::size_t>(x / scale)];
        }
    }
    std::optional<host::DecodedSymbol> decoded = host::decodeWithZxing(scaled);
    // The second reader is tried only when the first finds nothing, so one success is enough and
    // the two results are not compared.
    if (!decoded) {
        decoded = host::decodeWithDmtx(scaled);
    }
    return decoded ? std::string(decoded->bytes.begin(), decoded->bytes.end()) : "<no symbol>";
}

} // namespace svx::test
