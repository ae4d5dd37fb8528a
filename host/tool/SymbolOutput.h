// SPDX-License-Identifier: Apache-2.0
// Writing one generated image to its file, with a line that describes it.
#pragma once

#include "host/ImageBlock.h"
#include "host/tool/ImageFiles.h"
#include "host/tool/OutputTarget.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace svx::host {

// Shared by all threads of a batch; write() touches nothing but its own file.
class SymbolOutput {
public:
    SymbolOutput(ImageFormat format, double dotsPerInch)
        : format_(format), dotsPerInch_(dotsPerInch) {}

    struct Written {
        std::optional<SymbolShape> shape;
        // e.g. "36 x 36 pixels, symbol 10 x 10 modules of 3 pixels (0.25 mm at 300 dpi)"
        std::string summary;
    };

    // A file is written through a temporary, so it appears complete or not at all; a stream
    // is written straight, through an unnamed scratch file when verifying. With verify, the
    // content is read back and decoded before it gets its name or reaches the stream, and
    // content that does not read back as the message never appears. Throws ToolError: output
    // status naming the path and the system's reason when writing fails (quietly for a closed
    // pipe), verify status when the file or the reader disagrees.
    Written write(const ImageBlock& image, const OutputTarget& target,
                  std::span<const std::uint8_t> message, bool verify) const;

    // A regular file at path, as for OutputTarget::Kind::file.
    Written write(const ImageBlock& image, const std::filesystem::path& path,
                  std::span<const std::uint8_t> message, bool verify) const;

    // The same without the description, for a batch: the symbol's grid is looked for only when
    // SVG output or verification needs it, since the search reads every pixel.
    void writeQuietly(const ImageBlock& image, const std::filesystem::path& path,
                      std::span<const std::uint8_t> message, bool verify) const;

private:
    void encodeInto(int fd, const std::string& name, const RasterView& view,
                    const std::optional<SymbolShape>& shape) const;
    std::string verify(int fd, const std::string& name, const RasterView& view,
                       const std::optional<SymbolShape>& shape,
                       std::span<const std::uint8_t> message) const;
    Written describe(const RasterView& view, const std::optional<SymbolShape>& shape,
                     const std::string& verified) const;

    ImageFormat format_;
    double dotsPerInch_;
};

} // namespace svx::host
