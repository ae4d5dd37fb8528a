// SPDX-License-Identifier: Apache-2.0
// Image files of generated symbols.
#include "host/tool/SymbolOutput.h"

#include "host/tool/AtomicFile.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/FdWriter.h"
#include "host/tool/Length.h"
#include "host/tool/ReadAt.h"
#include "host/tool/ReadBack.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace svx::host {

namespace {

// Turns one generated image into its output and, for most callers, a line describing it. The image
// is viewed as a raster, its module grid is looked for, and the encoder writes to a descriptor: a
// temporary file's, the stream's own, or a scratch file's when a stream is to be verified.
// Verification reads that same descriptor back before the content is committed or copied onward,
// so the order encode, verify, publish must hold. Failures leave as ToolError, and nothing after
// the throwing step runs.
RasterView viewOf(const ImageBlock& image) {
    return RasterView{image.data(), image.width(), image.height(), image.stride()};
}

// An unnamed file for content on its way to a stream; it vanishes when closed.
UniqueFd scratchFile(const std::string& name) {
    // tmpfile's stream owns its descriptor and closes it in fclose, so a duplicate is kept; the
    // unnamed file lives on until that duplicate is closed too.
    std::FILE* file = std::tmpfile();
    UniqueFd fd(file != nullptr ? ::dup(::fileno(file)) : -1);
    // Saved before fclose, which may change errno; it covers a failed tmpfile as well as a failed
    // dup.
    const int error = errno;
    if (file != nullptr) {
        std::fclose(file);
    }
    if (fd.get() < 0) {
        throw ToolError(exitStatus::outputFailed,
                        "cannot write " + name +
                            ": no scratch file for verifying: " + std::strerror(error));
    }
    return fd;
}

// Reads at explicit offsets, so the position the encoder left in the scratch file, at its end,
// does not matter.
void copyInto(int from, int to, const std::string& name) {
    FdWriter out(to);
    std::uint8_t buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = readAt(from, buffer, sizeof buffer, offset);
        if (got < 0) {
            throw ToolError(exitStatus::outputFailed,
                            "cannot write " + name +
                                ": reading the scratch file: " + std::strerror(errno));
        }
        // End of file and a failed write leave the loop the same way; the flush below decides
        // which of the two it was.
        if (got == 0 || !out.write(buffer, static_cast<std::size_t>(got))) {
            break;
        }
        offset += got;
    }
    if (!out.flush()) {
        failedWrite(name, out.error());
    }
}

} // namespace

void SymbolOutput::encodeInto(int fd, const std::string& name, const RasterView& view,
                              const std::optional<SymbolShape>& shape) const {
    FdWriter out(fd);
    const bool encoded = writeImage(out, format_, view, ImageDetails{dotsPerInch_, shape});
    // Flushing comes first even when the encoder failed, so that error() is final when it is
    // examined. An errno of 0 then means the encoder itself gave up, while any other value is a
    // failed write, which failedWrite keeps quiet for EPIPE.
    if (!out.flush() || !encoded) {
        if (out.error() == 0) {
            throw ToolError(exitStatus::outputFailed, "cannot write " + name + ": the " +
                                                          formatName(format_) + " encoder failed");
        }
        failedWrite(name, out.error());
    }
}

// Throws at the first disagreement, from the cheapest to explain to the last: the file read back
// against the view, then whether there is an image to hand a reader, then the decoded message. On
// success it returns the ending for the summary line.
std::string SymbolOutput::verify(int fd, const std::string& name, const RasterView& view,
                                 const std::optional<SymbolShape>& shape,
                                 std::span<const std::uint8_t> message) const {
    const ReadBack back = readBack(fd, format_, view, shape);
    if (!back.problem.empty()) {
        throw ToolError(exitStatus::verifyFailed,
                        "verification failed: " + name + ": " + back.problem);
    }
    if (back.forReader.width == 0) {
        throw ToolError(exitStatus::verifyFailed,
                        "verification failed: " + name +
                            ": no symbol grid found in the image, which is too large to hand a "
                            "reader whole");
    }
    // A side of 0 tells the verifier that no grid was recognised.
    const Verdict verdict = verifySymbol(back.forReader, shape ? shape->side : 0, message);
    if (!verdict.matches) {
        throw ToolError(exitStatus::verifyFailed, "verification failed: " + verdict.reason);
    }
    return ", verified with " + verdict.reader;
}

SymbolOutput::Written SymbolOutput::describe(const RasterView& view,
                                             const std::optional<SymbolShape>& shape,
                                             const std::string& verified) const {
    Written written;
    written.shape = shape;
    written.summary = std::to_string(view.width) + " x " + std::to_string(view.height) + " pixels";
    if (shape) {
        const int m = shape->modulePixels;
        written.summary += ", symbol " + std::to_string(shape->side) + " x " +
                           std::to_string(shape->side) + " modules of " + std::to_string(m) +
                           (m == 1 ? " pixel" : " pixels");
        if (dotsPerInch_ > 0.0) {
            char dpi[32];
            // %g drops needless zeros: 300.0 is printed as 300, and 203.2 stays 203.2.
            std::snprintf(dpi, sizeof dpi, "%g", dotsPerInch_);
            written.summary += " (" + millimetres(m, dotsPerInch_) + " at " + dpi + " dpi)";
        }
    } else {
        written.summary += ", symbol size not recognised in the image";
    }
    written.summary += verified;
    return written;
}

SymbolOutput::Written SymbolOutput::write(const ImageBlock& image,
                                          const std::filesystem::path& path,
                                          std::span<const std::uint8_t> message,
                                          bool verify) const {
    const RasterView view = viewOf(image);
    const std::optional<SymbolShape> shape = findSymbolShape(view);
    AtomicFile file(path);
    encodeInto(file.fd(), path.string(), view, shape);
    // The parameter verify hides the member function of that name, hence this->. A throw here
    // skips commit(), so the path never receives the unverified content.
    const std::string verified =
        verify ? this->verify(file.fd(), path.string(), view, shape, message) : "";
    file.commit();
    return describe(view, shape, verified);
}

void SymbolOutput::writeQuietly(const ImageBlock& image, const std::filesystem::path& path,
                                std::span<const std::uint8_t> message, bool verify) const {
    const RasterView view = viewOf(image);
    // Other formats are encoded without a shape. SVG needs it to draw runs of modules from the
    // symbol's corner; without one its writer falls back to cells of one pixel.
    const std::optional<SymbolShape> shape =
        verify || format_ == ImageFormat::svg ? findSymbolShape(view) : std::nullopt;
    AtomicFile file(path);
    encodeInto(file.fd(), path.string(), view, shape);
    if (verify) {
        this->verify(file.fd(), path.string(), view, shape, message);
    }
    file.commit();
}

SymbolOutput::Written SymbolOutput::write(const ImageBlock& image, const OutputTarget& target,
                                          std::span<const std::uint8_t> message,
                                          bool verify) const {
    if (target.kind == OutputTarget::Kind::file) {
        return write(image, target.file, message, verify);
    }
    const RasterView view = viewOf(image);
    const std::optional<SymbolShape> shape = findSymbolShape(view);
    // Bytes go straight to the stream here, so a failure midway can leave part of the image
    // already sent.
    if (!verify) {
        encodeInto(target.fd, target.name, view, shape);
        return describe(view, shape, "");
    }
    // A stream such as a pipe cannot be read back, so the image is encoded and checked in the
    // scratch file first. Messages still use target.name, the output the user knows.
    const UniqueFd scratch = scratchFile(target.name);
    encodeInto(scratch.get(), target.name, view, shape);
    const std::string verified = this->verify(scratch.get(), target.name, view, shape, message);
    copyInto(scratch.get(), target.fd, target.name);
    return describe(view, shape, verified);
}

} // namespace svx::host
