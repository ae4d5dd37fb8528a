// SPDX-License-Identifier: Apache-2.0
// Comparing a written file with its raster, and sampling the symbol for a reader.
#include "host/tool/ReadBack.h"

#include "host/tool/ImageCodecs.h"
#include "host/tool/ReadAt.h"
#include "host/tool/SvgRaster.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace svx::host {

namespace {

// Checks a written image file against the raster it came from and prepares the picture a symbol
// reader will decode. Rows of PNG and PBM files stream through one callback in readRows(), which
// compares each with the raster and passes it to ReaderImage for sampling. SVG has no rows to
// stream, so readSvg() loads the file and renders it up to twice, once for the comparison and once
// for the reader. Both paths report through ReadBack, where an empty problem means no difference
// was found. Bits are read as in the raster, leftmost pixel highest and 0 dark.
bool dark(const std::uint8_t* row, int x) {
    return ((row[x / 8] >> (7 - x % 8)) & 1) == 0;
}

bool smallEnough(const RasterView& image) {
    // Widened before multiplying, because a 50000 by 50000 image has more pixels than a 32-bit int
    // can hold.
    return static_cast<long long>(image.width) * image.height <= wholeImageLimit;
}

GrayImage whiteImage(int width, int height) {
    GrayImage gray;
    gray.width = width;
    gray.height = height;
    gray.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    return gray;
}

// Column and row count cells, not pixels: with cell 3, column 2 and row 1 blacken x 6 to 8 and y 3
// to 5. The cell must lie inside the image, as nothing is clipped here.
void paintCell(GrayImage& gray, int column, int row, int cell) {
    for (int y = row * cell; y < (row + 1) * cell; ++y) {
        std::fill_n(gray.pixels.begin() + static_cast<std::ptrdiff_t>(y) * gray.width +
                        column * cell,
                    cell, std::uint8_t{0});
    }
}

// Collects the reader's image from the file's rows as they pass.
class ReaderImage {
public:
    ReaderImage(const RasterView& image, const std::optional<SymbolShape>& shape)
        : shape_(shape), width_(image.width) {
        if (shape_) {
            // Two extra modules give a one-module quiet zone on each side: a 20-module symbol
            // becomes 22 * 3 = 66 pixels square.
            const int side = (shape_->side + 2) * readerScale;
            image_ = whiteImage(side, side);
        } else if (smallEnough(image)) {
            image_ = whiteImage(image.width * readerScale, image.height * readerScale);
        }
    }

    void take(int y, const std::uint8_t* row) {
        // Width 0 marks an image with no known grid that is too large to hand over whole, so its
        // rows are only compared.
        if (image_.width == 0) {
            return;
        }
        if (!shape_) {
            for (int x = 0; x < width_; ++x) {
                if (dark(row, x)) {
                    paintCell(image_, x, y, readerScale);
                }
            }
            return;
        }
        const int m = shape_->modulePixels;
        const int inside = y - shape_->top;
        // Only the middle pixel row of each module is sampled. With top 10 and 5 pixels per
        // module, those are rows 12, 17, 22 and so on. Rows above the symbol are rejected first,
        // before the division and remainder are used.
        if (inside < 0 || inside >= shape_->side * m || inside % m != m / 2) {
            return;
        }
        for (int column = 0; column < shape_->side; ++column) {
            // The centre column works the same way: with left 10 and 5 pixels per module, column 2
            // is read at x 22. The added 1 in the painted cell skips the quiet zone.
            if (dark(row, shape_->left + column * m + m / 2)) {
                paintCell(image_, column + 1, inside / m + 1, readerScale);
            }
        }
    }

    // Moves the pixels out, so call it once, after the last row.
    GrayImage release() { return std::move(image_); }

private:
    std::optional<SymbolShape> shape_;
    int width_;
    GrayImage image_;
};

// Whether a row of the file equals the raster's, padding bits aside.
bool sameRow(const RasterView& image, int y, const std::uint8_t* row) {
    const std::uint8_t* expected = image.row(y);
    const auto full = static_cast<std::size_t>(image.width / 8);
    if (std::memcmp(expected, row, full) != 0) {
        return false;
    }
    const int tail = image.width % 8;
    // Keeps the used high bits of the last byte: width 21 leaves a tail of 5 and the mask 0xF8.
    // With no tail, the test below stops before touching a byte past the row's pixels.
    const auto mask = static_cast<std::uint8_t>(0xFF << (8 - tail));
    return tail == 0 || ((expected[full] ^ row[full]) & mask) == 0;
}

ReadBack readRows(int fd, ImageFormat format, const RasterView& image,
                  const std::optional<SymbolShape>& shape) {
    ReaderImage reader(image, shape);
    int differing = -1;
    const RowSink onRow = [&](int y, const std::uint8_t* row) {
        // Only the first differing row is kept for the message, but later rows still go to the
        // reader's image so that it is complete.
        if (differing < 0 && !sameRow(image, y, row)) {
            differing = y;
        }
        reader.take(y, row);
    };
    ReadBack back;
    back.problem = format == ImageFormat::png ? readPngRows(fd, image.width, image.height, onRow)
                                              : readPbmRows(fd, image.width, image.height, onRow);
    // A decoding problem takes precedence, since it explains more than a row that differs.
    if (back.problem.empty() && differing >= 0) {
        back.problem =
            "pixel row " + std::to_string(differing) + " of the file differs from the image";
    }
    back.forReader = reader.release();
    return back;
}

std::vector<std::uint8_t> wholeFile(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = readAt(fd, buffer, sizeof buffer, offset);
        if (got <= 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        offset += got;
    }
}

// The rasterised pixels equal the raster's: 0 where it is dark, 255 where it is light.
bool samePixels(const GrayImage& gray, const RasterView& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The match is exact, so a single grey pixel from an edge that misses the pixel grid
            // counts as a difference.
            const std::uint8_t expected = dark(image.row(y), x) ? 0 : 255;
            if (gray.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)] != expected) {
                return false;
            }
        }
    }
    return true;
}

ReadBack readSvg(int fd, const RasterView& image, const std::optional<SymbolShape>& shape) {
    const std::vector<std::uint8_t> file = wholeFile(fd);
    ReadBack back;
    if (smallEnough(image)) {
        // At scale 1 each rendered pixel stands for one raster pixel, which samePixels() relies on
        // for its indexing.
        const std::optional<GrayImage> whole =
            rasteriseSvg(file, SvgRegion{0.0, 0.0, image.width, image.height, 1.0});
        if (!whole) {
            back.problem = "librsvg cannot render the SVG";
            return back;
        }
        if (!samePixels(*whole, image)) {
            back.problem = "the SVG, rendered by librsvg, differs from the image";
            return back;
        }
    }
    // Stays unset for a large image without a grid, leaving forReader empty.
    std::optional<SvgRegion> region;
    if (shape) {
        // A renderer may shift the symbol by a few units in a very large image (see SvgFile.cpp);
        // quiet-zone modules enough to hold the shift keep the symbol whole in the region.
        const int m = shape->modulePixels;
        const int extent = std::max(image.width, image.height);
        const int shift = extent < (1 << 24) ? 0 : extent / (1 << 23);
        // Rounds the shift up to whole modules and adds the usual quiet-zone module. An extent of
        // 20,000,000 gives shift 2, and with 5 pixels per module the margin is 1 + 6 / 5 = 2;
        // below 2^24 it is 1.
        const int margin = 1 + (shift + m - 1) / m;
        const int side = (shape->side + 2 * margin) * readerScale;
        // The origin lies the margin outside the symbol, and the scale turns modules into reader
        // pixels: 3 / 5 = 0.6 for modules of 5.
        region = SvgRegion{static_cast<double>(shape->left - margin * m),
                           static_cast<double>(shape->top - margin * m), side, side,
                           static_cast<double>(readerScale) / m};
    } else if (smallEnough(image)) {
        region = SvgRegion{0.0, 0.0, image.width * readerScale, image.height * readerScale,
                           static_cast<double>(readerScale)};
    }
    if (region) {
        std::optional<GrayImage> part = rasteriseSvg(file, region);
        if (!part) {
            back.problem = "librsvg cannot render the SVG";
            return back;
        }
        back.forReader = std::move(*part);
    }
    return back;
}

} // namespace

ReadBack readBack(int fd, ImageFormat format, const RasterView& image,
                  const std::optional<SymbolShape>& shape) {
    return format == ImageFormat::svg ? readSvg(fd, image, shape)
                                      : readRows(fd, format, image, shape);
}

} // namespace svx::host
