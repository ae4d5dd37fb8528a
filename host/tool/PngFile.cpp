// PNG through libpng: 1-bit greyscale out, and in again row by row or whole.
#include "host/tool/ImageCodecs.h"
#include "host/tool/ReadAt.h"

#include <csetjmp>
#include <png.h>
#include <unistd.h>

namespace svx::host {

namespace {

void writeToSink(png_structp png, png_bytep data, png_size_t size) {
    if (!static_cast<FdWriter*>(png_get_io_ptr(png))->write(data, size)) {
        png_error(png, "write failed");
    }
}

void flushNothing(png_structp) {}

// The descriptor and the offset read so far; libpng pulls bytes through readFromFd.
struct FdSource {
    int fd;
    off_t offset;
};

void readFromFd(png_structp png, png_bytep data, png_size_t size) {
    auto* source = static_cast<FdSource*>(png_get_io_ptr(png));
    while (size > 0) {
        const ssize_t got = readAt(source->fd, data, size, source->offset);
        if (got <= 0) {
            png_error(png, "the file ends early or cannot be read");
        }
        data += got;
        size -= static_cast<png_size_t>(got);
        source->offset += got;
    }
}

} // namespace

// libpng reports errors by longjmp; this function holds no object with a destructor, so the
// jump skips nothing. PNG's 1-bit grey has 0 black and 1 white, as the raster does: rows are
// written as they are, and the padding bits at a row's end are ignored by readers.
bool writePngFile(FdWriter& out, const RasterView& image, double dotsPerInch) {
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
    png_set_write_fn(png, &out, writeToSink, flushNothing);
    // libpng refuses images wider or taller than a million pixels unless told; PNG allows 2^31 - 1.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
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

// As for writing, no object with a destructor lives between setjmp and the end: the row buffer
// comes from libpng's own allocator, which png_destroy_read_struct does not free, so it is
// freed on both paths by hand.
std::string readPngRows(int fd, int width, int height, const RowSink& onRow) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "libpng cannot start";
    }
    FdSource source{fd, 0};
    // volatile: set after setjmp and freed after a longjmp.
    png_bytep volatile row = nullptr;
    const char* problem = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return "the PNG cannot be decoded";
    }
    png_set_read_fn(png, &source, readFromFd);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height) ||
        png_get_bit_depth(png, info) != 1 || png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        problem = "the PNG is not a 1-bit grey image of the image's size";
    } else {
        row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
        for (int y = 0; y < height; ++y) {
            png_read_row(png, row, nullptr);
            onRow(y, row);
        }
        png_read_end(png, nullptr);
    }
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    return problem != nullptr ? problem : "";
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
