// SPDX-License-Identifier: Apache-2.0
// Choosing an image format, and the writers and readers by format.
#include "host/tool/ImageCodecs.h"
#include "host/tool/SvgRaster.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace svx::host {

namespace {

// Chooses an image format from a name or a file extension, passes each write to that format's
// encoder, and picks a decoder by the file's leading bytes, so a misnamed image is still
// recognised. Names are matched in lower case. The encoder's result is returned unchanged and
// nothing is flushed here, so a caller has to flush the FdWriter before trusting the file.
std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 0x7F may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<ImageFormat> formatFromName(const std::string& name) {
    const std::string key = lower(name);
    if (key == "png") {
        return ImageFormat::png;
    }
    if (key == "pbm") {
        return ImageFormat::pbm;
    }
    if (key == "svg") {
        return ImageFormat::svg;
    }
    return std::nullopt;
}

std::optional<ImageFormat> formatFromExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    // extension() keeps the dot: "label.PNG" gives ".PNG", and substr(1) passes on "PNG". A name
    // ending in a bare dot gives "." and so no format.
    return extension.size() > 1 ? formatFromName(extension.substr(1)) : std::nullopt;
}

const char* formatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::pbm:
        return "pbm";
    case ImageFormat::svg:
        return "svg";
    case ImageFormat::png:
        break;
    }
    return "png";
}

bool writeImage(FdWriter& out, ImageFormat format, const RasterView& image,
                const ImageDetails& details) {
    switch (format) {
    case ImageFormat::pbm:
        return writePbmFile(out, image);
    case ImageFormat::svg:
        return writeSvgFile(out, image, details);
    case ImageFormat::png:
        break;
    }
    return writePngFile(out, image, details.dotsPerInch);
}

std::optional<GrayImage> readImageFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    // Each test checks the size before it indexes, so an empty or very short file falls through to
    // nothing.
    if (file.size() >= 2 && file[0] == 'P' && file[1] == '4') {
        return readPbmFile(file);
    }
    if (file.size() >= 8 && file[0] == 0x89 && file[1] == 'P' && file[2] == 'N' && file[3] == 'G') {
        // This reader takes the path and not the bytes already loaded, so the file must still be
        // readable by name.
        return readPngFile(path);
    }
    if (file.size() >= 5 && std::equal(file.begin(), file.begin() + 5, "<?xml")) {
        return rasteriseSvg(file, std::nullopt);
    }
    return std::nullopt;
}

GrayImage toGray(const RasterView& image, int scale) {
    GrayImage gray;
    gray.width = image.width * scale;
    gray.height = image.height * scale;
    gray.pixels.resize(static_cast<std::size_t>(gray.width) *
                       static_cast<std::size_t>(gray.height));
    for (int y = 0; y < gray.height; ++y) {
        for (int x = 0; x < gray.width; ++x) {
            // Integer division maps a scale x scale block to one raster pixel: at scale 3, x of 3,
            // 4 and 5 all read column 1.
            gray.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(gray.width) +
                        static_cast<std::size_t>(x)] = image.isDark(x / scale, y / scale) ? 0 : 255;
        }
    }
    return gray;
}

} // namespace svx::host
