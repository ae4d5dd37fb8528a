// SPDX-License-Identifier: Apache-2.0
// librsvg and cairo behind one function.
#include "host/tool/SvgRaster.h"

#ifdef SVX_HOST_HAVE_RSVG
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <memory>
#include <mutex>
#endif

namespace svx::host {

#ifdef SVX_HOST_HAVE_RSVG

namespace {

// Renders an SVG held in memory to a grey image of pure black and white. The file is parsed by
// librsvg, painted through cairo onto a white surface, and each pixel is then thresholded into the
// result. The deleters hand every library object to a unique_ptr, so each early return releases
// what was acquired so far. Without SVX_HOST_HAVE_RSVG the same two functions are stubs. An absent
// renderer and an unusable drawing both give an empty result, and svgRendererAvailable() tells
// them apart.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// One rasterisation at a time, across the threads of a batch: glib's allocator and locks
// synchronise through futexes that ThreadSanitizer does not see, so concurrent renders read as
// data races there. Verifying SVG is slow beside writing it, and the wait costs little.
std::mutex rendering;

} // namespace

bool svgRendererAvailable() {
    return true;
}

std::optional<GrayImage> rasteriseSvg(std::span<const std::uint8_t> file,
                                      const std::optional<SvgRegion>& region) {
    const std::lock_guard lock(rendering);
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(file.data(), file.size(), &error));
    if (!handle) {
        g_clear_error(&error);
        return std::nullopt;
    }
    RsvgRectangle viewBox{};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lengthWidth{}, lengthHeight{};
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &lengthWidth, &hasHeight,
                                         &lengthHeight, &hasViewBox, &viewBox);
    if (!hasViewBox || (!region && (viewBox.width * viewBox.height > 1e8))) {
        return std::nullopt;
    }
    const SvgRegion r =
        region.value_or(SvgRegion{viewBox.x, viewBox.y, static_cast<int>(viewBox.width),
                                  static_cast<int>(viewBox.height), 1.0});
    const int width = r.width;
    const int height = r.height;

    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), 1.0, 1.0, 1.0);
    cairo_paint(context.get());
    cairo_scale(context.get(), r.scale, r.scale);
    cairo_translate(context.get(), -r.left, -r.top);
    // The viewport is the view box itself, so that one unit of the drawing is one unit here.
    const RsvgRectangle viewport = viewBox;
    const bool drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
    g_clear_error(&error);
    cairo_surface_flush(surface.get());
    if (!drawn || cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    GrayImage gray;
    gray.width = width;
    gray.height = height;
    gray.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // RGB24 keeps each pixel in a native 32-bit word; green stands for the grey.
            const unsigned green = (row[x] >> 8) & 0xFFu;
            gray.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] = green < 128 ? 0 : 255;
        }
    }
    return gray;
}

#else

bool svgRendererAvailable() {
    return false;
}

std::optional<GrayImage> rasteriseSvg(std::span<const std::uint8_t>,
                                      const std::optional<SvgRegion>&) {
    return std::nullopt;
}

#endif

} // namespace svx::host
