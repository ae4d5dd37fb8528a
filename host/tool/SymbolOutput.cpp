// Image files of generated symbols.
#include "host/tool/SymbolOutput.h"

#include "host/tool/AtomicFile.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

namespace svx::host {

SymbolOutput::SymbolOutput(ImageFormat format, double dotsPerInch, bool verify)
    : format_(format), dotsPerInch_(dotsPerInch), verify_(verify) {}

SymbolOutput::Written SymbolOutput::write(const ImageBlock& image,
                                          const std::filesystem::path& path,
                                          std::span<const std::uint8_t> message) const {
    const RasterView view{image.data(), image.width(), image.height(), image.stride()};
    Written written;
    written.shape = findSymbolShape(view);
    AtomicFile file(path);
    writeImage(file.stream(), format_, view, ImageDetails{dotsPerInch_, written.shape});
    file.close();
    (void)message;
    file.commit();
    written.summary = std::to_string(view.width) + " x " + std::to_string(view.height) + " pixels";
    if (written.shape) {
        written.summary += ", symbol " + std::to_string(written.shape->side) + " x " +
                           std::to_string(written.shape->side) + " modules, " +
                           std::to_string(written.shape->modulePixels) + " pixels per module";
    } else {
        written.summary += ", symbol size not recognised in the image";
    }
    return written;
}

} // namespace svx::host
