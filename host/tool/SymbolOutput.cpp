// Image files of generated symbols.
#include "host/tool/SymbolOutput.h"

#include "host/tool/AtomicFile.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

namespace svx::host {

SymbolOutput::Written SymbolOutput::write(const ImageBlock& image,
                                          const std::filesystem::path& path,
                                          std::span<const std::uint8_t> message,
                                          bool verify) const {
    const RasterView view{image.data(), image.width(), image.height(), image.stride()};
    Written written;
    written.shape = findSymbolShape(view);
    AtomicFile file(path);
    writeImage(file.stream(), format_, view, ImageDetails{dotsPerInch_, written.shape});
    file.close();
    std::string verified;
    if (verify) {
        const std::optional<GrayImage> back = readImageFile(file.contentPath());
        if (!back) {
            throw ToolError(exitStatus::verifyFailed,
                            "verification failed: cannot read back " + path.string());
        }
        const Verdict verdict = verifySymbol(*back, written.shape, message);
        if (!verdict.matches) {
            throw ToolError(exitStatus::verifyFailed, "verification failed: " + verdict.reason);
        }
        verified = ", verified with " + verdict.reader;
    }
    file.commit();
    written.summary = std::to_string(view.width) + " x " + std::to_string(view.height) + " pixels";
    if (written.shape) {
        written.summary += ", symbol " + std::to_string(written.shape->side) + " x " +
                           std::to_string(written.shape->side) + " modules, " +
                           std::to_string(written.shape->modulePixels) +
                           (written.shape->modulePixels == 1 ? " pixel" : " pixels") +
                           " per module";
    } else {
        written.summary += ", symbol size not recognised in the image";
    }
    written.summary += verified;
    return written;
}

} // namespace svx::host
