// SPDX-License-Identifier: Apache-2.0
// Black-box decoding with zxing-cpp and libdmtx.
#include "host/readers/Readers.h"

#include <ZXing/ReadBarcode.h>
#include <dmtx.h>
#include <memory>

namespace svx::host {

// Decodes a grey image with one of two libraries and copies the message bytes out, so a result
// never refers to library memory. The zxing-cpp path leaves rows and columns at 0, while the
// libdmtx path fills them in. An empty optional does not tell a missing symbol from a failed
// library call, and decodeWithApplicableReader does not try the other reader after one.
std::optional<DecodedSymbol> decodeWithZxing(const GrayImage& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setIsPure(true);
    hints.setTryRotate(false);
    // The view borrows the pixels and assumes rows without padding, so the vector must hold width
    // * height bytes.
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height,
                                ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    DecodedSymbol decoded;
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    return decoded;
}

namespace {

struct DmtxImageDeleter {
    // The library takes the pointer's address because it also nulls it; here that only touches the
    // local copy.
    void operator()(DmtxImage* p) const { dmtxImageDestroy(&p); }
};
struct DmtxDecodeDeleter {
    void operator()(DmtxDecode* p) const { dmtxDecodeDestroy(&p); }
};
struct DmtxRegionDeleter {
    void operator()(DmtxRegion* p) const { dmtxRegionDestroy(&p); }
};
struct DmtxMessageDeleter {
    void operator()(DmtxMessage* p) const { dmtxMessageDestroy(&p); }
};

} // namespace

std::optional<DecodedSymbol> decodeWithDmtx(const GrayImage& image) {
    // libdmtx takes a mutable pointer but only reads the pixels.
    std::vector<std::uint8_t> pixels = image.pixels;
    // The image borrows the pixel buffer, and the decoder in turn refers to the image. Locals are
    // destroyed in reverse order, so keep these declarations in this sequence.
    std::unique_ptr<DmtxImage, DmtxImageDeleter> img(
        dmtxImageCreate(pixels.data(), image.width, image.height, DmtxPack8bppK));
    if (!img) {
        return std::nullopt;
    }
    dmtxImageSetProp(img.get(), DmtxPropImageFlip, DmtxFlipNone);
    std::unique_ptr<DmtxDecode, DmtxDecodeDeleter> dec(dmtxDecodeCreate(img.get(), 1));
    if (!dec) {
        return std::nullopt;
    }
    dmtxDecodeSetProp(dec.get(), DmtxPropSymbolSize, DmtxSymbolSquareAuto);
    // Milliseconds, so the search for a region gives up after 20 seconds. The deadline does not
    // cover the decoding that follows.
    DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), 20000);
    std::unique_ptr<DmtxRegion, DmtxRegionDeleter> region(dmtxRegionFindNext(dec.get(), &timeout));
    if (!region) {
        return std::nullopt;
    }
    // Only the first region found is tried. DmtxUndefined sets no limit of the caller's own on
    // error correction.
    std::unique_ptr<DmtxMessage, DmtxMessageDeleter> message(
        dmtxDecodeMatrixRegion(dec.get(), region.get(), DmtxUndefined));
    if (!message) {
        return std::nullopt;
    }
    DecodedSymbol decoded;
    // outputIdx counts the bytes written, which can be fewer than the buffer holds.
    decoded.bytes.assign(message->output, message->output + message->outputIdx);
    // sizeIdx is an index into the library's symbol sizes, not a module count, so it has to be
    // looked up.
    decoded.rows = dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, region->sizeIdx);
    decoded.columns = dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, region->sizeIdx);
    return decoded;
}

std::optional<DecodedSymbol> decodeWithApplicableReader(const GrayImage& image, int symbolSide) {
    return symbolSide >= 144 ? decodeWithDmtx(image) : decodeWithZxing(image);
}

} // namespace svx::host
