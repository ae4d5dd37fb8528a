// SVG output: runs of dark modules as rectangles, in the image's own pixel grid. And reading
// such a file back, for verification.
#include "host/tool/ImageCodecs.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

namespace svx::host {

namespace {

// Cells of cell x cell pixels from (left, top): the symbol's modules, or the image's pixels.
struct Grid {
    int columns;
    int rows;
    int cell;
    int left;
    int top;
};

// One rectangle per horizontal run of dark cells, each cell judged by its centre pixel.
bool writeRuns(std::FILE* stream, const RasterView& image, const Grid& grid) {
    for (int row = 0; row < grid.rows; ++row) {
        const int y = grid.top + row * grid.cell;
        const auto dark = [&](int c) {
            return image.isDark(grid.left + c * grid.cell + grid.cell / 2, y + grid.cell / 2);
        };
        int column = 0;
        while (column < grid.columns) {
            if (!dark(column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < grid.columns && dark(column)) {
                ++column;
            }
            if (std::fprintf(stream, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                             grid.left + start * grid.cell, y, (column - start) * grid.cell,
                             grid.cell) < 0) {
                return false;
            }
        }
    }
    return true;
}

// A cursor over the text of an SVG file as writeSvgFile lays it out.
class SvgScanner {
public:
    explicit SvgScanner(std::string_view text) : text_(text) {}

    // Moves past the next occurrence of token; false when there is none.
    bool skipPast(std::string_view token) {
        const std::size_t found = text_.find(token, at_);
        at_ = found == std::string_view::npos ? text_.size() : found + token.size();
        return found != std::string_view::npos;
    }
    // Consumes token if it comes next, after any whitespace.
    bool take(std::string_view token) {
        skipSpace();
        if (text_.substr(at_, token.size()) != token) {
            return false;
        }
        at_ += token.size();
        return true;
    }
    // A whole number of at most seven digits, after any whitespace.
    bool number(int& value) {
        skipSpace();
        const std::size_t start = at_;
        value = 0;
        while (at_ < text_.size() && at_ - start < 7 &&
               std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            value = value * 10 + (text_[at_++] - '0');
        }
        return at_ > start;
    }
    // name="N" with a whole number N.
    bool attribute(std::string_view name, int& value) {
        return take(name) && take("=\"") && number(value) && take("\"");
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

constexpr int largestSide = 1'000'000;

} // namespace

std::optional<GrayImage> readSvgFile(const std::vector<std::uint8_t>& file) {
    SvgScanner scan(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    GrayImage gray;
    int zero = 0;
    if (!scan.skipPast("<svg ") || !scan.skipPast("viewBox=\"") || !scan.number(zero) ||
        zero != 0 || !scan.number(zero) || zero != 0 || !scan.number(gray.width) ||
        !scan.number(gray.height) || gray.width <= 0 || gray.height <= 0 ||
        gray.width > largestSide || gray.height > largestSide ||
        static_cast<std::uint64_t>(gray.width) * static_cast<std::uint64_t>(gray.height) >
            std::numeric_limits<std::size_t>::max() / 2) {
        return std::nullopt;
    }
    if (!scan.skipPast("<g fill=\"#000\">")) {
        return std::nullopt;
    }
    gray.pixels.assign(static_cast<std::size_t>(gray.width) * static_cast<std::size_t>(gray.height),
                       255);
    while (!scan.take("</g>")) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        if (!scan.take("<rect") || !scan.attribute("x", x) || !scan.attribute("y", y) ||
            !scan.attribute("width", width) || !scan.attribute("height", height) ||
            !scan.take("/>") || width > gray.width - x || height > gray.height - y) {
            return std::nullopt;
        }
        for (int row = y; row < y + height; ++row) {
            std::fill_n(gray.pixels.begin() + static_cast<std::ptrdiff_t>(row) * gray.width + x,
                        width, std::uint8_t{0});
        }
    }
    return gray;
}

bool writeSvgFile(std::FILE* stream, const RasterView& image, const ImageDetails& details) {
    char size[96];
    if (details.dotsPerInch > 0.0) {
        std::snprintf(size, sizeof size, "width=\"%.6gin\" height=\"%.6gin\"",
                      image.width / details.dotsPerInch, image.height / details.dotsPerInch);
    } else {
        std::snprintf(size, sizeof size, "width=\"%d\" height=\"%d\"", image.width, image.height);
    }
    if (std::fprintf(stream,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" %s viewBox=\"0 0 %d %d\" "
                     "shape-rendering=\"crispEdges\">\n"
                     "<rect width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n<g fill=\"#000\">\n",
                     size, image.width, image.height, image.width, image.height) < 0) {
        return false;
    }
    const Grid grid =
        details.shape ? Grid{details.shape->side, details.shape->side, details.shape->modulePixels,
                             details.shape->left, details.shape->top}
                      : Grid{image.width, image.height, 1, 0, 0};
    return writeRuns(stream, image, grid) && std::fprintf(stream, "</g>\n</svg>\n") >= 0;
}

} // namespace svx::host
