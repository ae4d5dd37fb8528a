// PNG through libpng: 1-bit greyscale out, any PNG in (as 8-bit grey).
#include "host/tool/ImageCodecs.h"

#include <csetjmp>
#include <png.h>

namespace svx::host {

// libpng reports errors by longjmp; this function holds no object with a destructor, so the
// jump skips nothing. PNG's 1-bit grey has 0 black and 1 white, as the raster does: rows are
// written as they are, and the padding bits at a row's end are ignored by readers.
bool writePngFile(std::FILE* stream, const RasterView& image, double dotsPerInch) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerInch > 0.0 && dotsPerInch < 1e9) {
        const auto perMetre = static_cast<png_uint_32>(dotsPerInch / 0.0254 + 0.5);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::optional<GrayImage> readPngFile(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return std::nullopt;
    }
    png.format = PNG_FORMAT_GRAY;
    GrayImage gray;
    gray.width = static_cast<int>(png.width);
    gray.height = static_cast<int>(png.height);
    gray.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, gray.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return gray;
}

} // namespace svx::host
