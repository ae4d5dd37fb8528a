// Writing one generated image to its file, with a line that describes it.
#pragma once

#include "host/ImageBlock.h"
#include "host/tool/ImageFiles.h"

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
        std::string summary; // e.g. "36 x 36 pixels, symbol 10 x 10 modules, 3 pixels per module"
    };

    // Writes the file through a temporary, so it appears complete or not at all. With verify,
    // the temporary is read back and decoded before it gets its name,
    // and a file that does not read back as the message never appears. Throws ToolError:
    // output status when writing fails, verify status when the reader disagrees.
    Written write(const ImageBlock& image, const std::filesystem::path& path,
                  std::span<const std::uint8_t> message, bool verify) const;

private:
    ImageFormat format_;
    double dotsPerInch_;
};

} // namespace svx::host
