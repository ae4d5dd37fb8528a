// SPDX-License-Identifier: Apache-2.0
// PNG: 1-bit greyscale out through zlib, and in again through libpng row by row or whole.
#include "host/tool/ImageCodecs.h"
#include "host/tool/ReadAt.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

namespace svx::host {

namespace {

// One deflate stream per thread, reset for each image: setting one up allocates and clears
// about 260 KiB, which for a small symbol costs more than compressing it.
class Deflater {
public:
    // Level 4 with the filtered strategy: on a symbol's rows, each repeated once per pixel of
    // the module, it makes smaller files than the default level 6 does, in less time.
    Deflater() { ready_ = deflateInit2(&stream_, 4, Z_DEFLATED, 15, 8, Z_FILTERED) == Z_OK; }
    ~Deflater() {
        if (ready_) {
            deflateEnd(&stream_);
        }
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The stream at the start of a new image; nullptr when zlib could not set one up.
    z_stream* fresh() {
        if (!ready_ || (used_ && deflateReset(&stream_) != Z_OK)) {
            return nullptr;
        }
        used_ = true;
        return &stream_;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
    bool used_ = false;
};

void putWord(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// A chunk: length, type, data, and the CRC of type and data.
bool writeChunk(FdWriter& out, const char* type, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putWord(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    std::uint8_t tail[4];
    putWord(tail, static_cast<std::uint32_t>(crc));
    return out.write(head, sizeof head) && (size == 0 || out.write(data, size)) &&
           out.write(tail, sizeof tail);
}

// Deflates from the stream's input into IDAT chunks until it needs more input, or to the end.
bool deflateInto(FdWriter& out, z_stream& stream, std::uint8_t* buffer, std::size_t size,
                 int flush) {
    for (;;) {
        const int result = deflate(&stream, flush);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            return false;
        }
        const bool full = stream.avail_out == 0;
        const std::size_t filled = size - stream.avail_out;
        if ((full || result == Z_STREAM_END) && filled > 0) {
            if (!writeChunk(out, "IDAT", buffer, filled)) {
                return false;
            }
            stream.next_out = buffer;
            stream.avail_out = static_cast<uInt>(size);
        }
        if (result == Z_STREAM_END) {
            return true;
        }
        if (!full && stream.avail_in == 0) {
            return flush == Z_NO_FLUSH;
        }
    }
}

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

// Written with zlib directly rather than libpng, which sets up a deflate stream for every image
// and cannot reuse one. PNG's 1-bit grey has 0 black and 1 white, as the raster does: rows are
// written as they are after filter type 0 (none), or as filter type 2 (up) when they repeat the
// row above, and the padding bits at a row's end are ignored by readers.
bool writePngFile(FdWriter& out, const RasterView& image, double dotsPerInch) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    std::uint8_t header[13];
    putWord(header, static_cast<std::uint32_t>(image.width));
    putWord(header + 4, static_cast<std::uint32_t>(image.height));
    header[8] = 1;  // bit depth
    header[9] = 0;  // greyscale
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering, each row's type in front of it
    header[12] = 0; // not interlaced
    if (!out.write(signature, sizeof signature) ||
        !writeChunk(out, "IHDR", header, sizeof header)) {
        return false;
    }
    if (dotsPerInch > 0.0 && dotsPerInch < 1e9) {
        const auto perMetre = static_cast<std::uint32_t>(dotsPerInch / 0.0254 + 0.5);
        std::uint8_t physical[9];
        putWord(physical, perMetre);
        putWord(physical + 4, perMetre);
        physical[8] = 1; // pixels per metre
        if (!writeChunk(out, "pHYs", physical, sizeof physical)) {
            return false;
        }
    }
    thread_local Deflater deflater;
    z_stream* stream = deflater.fresh();
    if (stream == nullptr) {
        return false;
    }
    std::uint8_t buffer[32 * 1024];
    stream->next_out = buffer;
    stream->avail_out = sizeof buffer;
    // Rows are gathered with their filter bytes, so that deflate is called once for many small
    // rows rather than twice for each.
    std::uint8_t rows[32 * 1024];
    std::size_t gathered = 0;
    const auto deflateBytes = [&](const std::uint8_t* bytes, std::size_t size) {
        // PNG's width is at most 2^31 - 1 pixels, so a row is far below deflate's 4 GiB limit.
        stream->next_in = const_cast<Bytef*>(bytes);
        stream->avail_in = static_cast<uInt>(size);
        return deflateInto(out, *stream, buffer, sizeof buffer, Z_NO_FLUSH);
    };
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 7) / 8;
    for (int y = 0; y < image.height; ++y) {
        if (gathered + 1 + rowBytes > sizeof rows) {
            if (!deflateBytes(rows, gathered)) {
                return false;
            }
            gathered = 0;
        }
        if (1 + rowBytes > sizeof rows) {
            static constexpr std::uint8_t noFilter = 0;
            if (!deflateBytes(&noFilter, 1) || !deflateBytes(image.row(y), rowBytes)) {
                return false;
            }
            continue;
        }
        // A row like the one above (a module is several pixels tall) goes as "up": all zeros,
        // which deflate matches faster, and smaller, than the row again.
        if (y > 0 && std::memcmp(image.row(y), image.row(y - 1), rowBytes) == 0) {
            rows[gathered] = 2; // filter type: up
            std::memset(rows + gathered + 1, 0, rowBytes);
        } else {
            rows[gathered] = 0; // filter type: none
            std::memcpy(rows + gathered + 1, image.row(y), rowBytes);
        }
        gathered += 1 + rowBytes;
    }
    if (gathered > 0 && !deflateBytes(rows, gathered)) {
        return false;
    }
    return deflateInto(out, *stream, buffer, sizeof buffer, Z_FINISH) &&
           writeChunk(out, "IEND", nullptr, 0);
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
