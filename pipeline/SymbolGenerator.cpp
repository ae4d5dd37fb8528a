// SPDX-License-Identifier: Apache-2.0
// The generation pipeline: parameter reads, encodation, error correction, placement, painting.
#include "pipeline/SymbolGenerator.h"

#include "encodation/DataMatrixEncoder.h"
#include "symbol/CodewordBuffer.h"
#include "symbol/DataMatrixEncoderException.h"
#include "symbol/ImageGeometry.h"
#include "symbol/ModuleBits.h"
#include "symbol/ModulePlacer.h"
#include "symbol/Raster.h"
#include "symbol/ReedSolomonEncoder.h"
#include "symbol/SymbolAttributes.h"
#include "symbol/SymbolRenderer.h"

#include <cfloat>
#include <cmath>

namespace svx {
namespace {

// x87 arithmetic would round the products in extended precision and move some results by a
// pixel; 32-bit x86 builds must compute doubles in SSE registers (-mfpmath=sse -msse2).
static_assert(FLT_EVAL_METHOD == 0, "pixel rounding needs double-precision evaluation");

using Code = DataMatrixEncoderException::errorCode;

[[noreturn]] void fail(std::int32_t code) {
    throw DataMatrixEncoderException(static_cast<Code>(code));
}

} // namespace

std::int32_t roundToPixels(double length, double resolution, std::int32_t failure) {
    const double product = length * resolution;
    const double rounded = product + 0.5;
    // The open bounds admit exactly the values that truncate into the 32-bit range.
    constexpr double below = -2147483649.0;
    constexpr double above = 2147483648.0;
    if (!std::isfinite(product) || !(rounded > below && rounded < above)) {
        fail(failure);
    }
    return static_cast<std::int32_t>(rounded);
}

namespace {

// What a generation reads of its parameters: the image's requested sides and the module size,
// in pixels.
struct ImageRequest {
    std::int32_t width;
    std::int32_t height;
    std::int32_t moduleSize;
};

ImageRequest requestOf(const EncoderGenParams& genParams) {
    // Read in this order, each failure reported as soon as its value is known. A NaN
    // resolution fails the comparison and is refused with the values below 1.
    const double resolution = genParams.getReal(GenParamId::Resolution);
    if (!(resolution >= 1.0)) {
        fail(Code::RESOLUTION);
    }
    const std::int32_t width =
        roundToPixels(genParams.getReal(GenParamId::Width), resolution, Code::WIDTH);
    const std::int32_t height =
        roundToPixels(genParams.getReal(GenParamId::Height), resolution, Code::HEIGHT);
    // Dialect 0 gives the module size in whole pixels, the others as a length.
    const std::int32_t moduleSize = genParams.getDialect() == 0
                                        ? genParams.getInteger(GenParamId::ModuleWidth)
                                        : roundToPixels(genParams.getReal(GenParamId::ModuleWidth),
                                                        resolution, Code::XSYMWIDTH);
    if (moduleSize < 1) {
        fail(Code::XSYMWIDTH);
    }
    return {width, height, moduleSize};
}

// A generation's stack is the largest of its steps', not their sum: the copy of the parameters
// is gone before encodation starts, and encodation's streams before error correction and
// placement. So each step below runs in a frame of its own.
[[gnu::noinline]] ImageRequest readRequest(const GenParamList& params) {
    return requestOf(EncoderGenParams(params));
}

[[gnu::noinline]] ImageRequest readRequest(std::span<const GenParamRecord> records) {
    return requestOf(EncoderGenParams(records.data(), static_cast<std::uint32_t>(records.size())));
}

// The data codewords of the message, and the size index they fill.
[[gnu::noinline]] std::int32_t encodeMessage(MessageBytes message, CodewordBuffer& data) {
    std::int32_t sizeIndex = -1;
    DataMatrixEncoder{}.encode(message, data, sizeIndex);
    return sizeIndex;
}

// Error correction of the data codewords of sizeIndex, then placement and painting into the
// image that the record receives.
[[gnu::noinline]] void finishSymbol(std::span<const std::uint8_t> data, std::int32_t sizeIndex,
                                    const ImageGeometry& geometry, ImageRecord& record) {
    SymbolCodewords codewords;
    codewords.assign(data);
    ReedSolomonEncoder{}.appendErrorCorrection(codewords, sizeIndex);
    ModuleBits modules;
    ModulePlacer{}.place(codewords.view(), sizeIndex, modules);
    Raster raster(geometry.width(), geometry.height());
    SymbolRenderer{}.paint(modules, geometry, raster);

    // Nothing below can fail: the record is written, and the array leaves with it. Written in
    // place: a record filled field by field and then copied whole would make the copy's wide
    // reads wait for the fields' narrow writes.
    raster.toRecord(record);
    record.data = raster.detachPixels().release();
}

// Encodation, then the rest of the symbol. The codewords live on the stack, each array in room
// for the largest symbol: the data codewords here, the whole symbol's in finishSymbol, once
// encodation's own streams are gone. The image's pixels are the only allocation.
void generate(MessageBytes message, const ImageRequest& request, ImageRecord& record) {
    CodewordBuffer data;
    const std::int32_t sizeIndex = encodeMessage(message, data);
    // The image is judged for the chosen size before anything more is built or allocated.
    const ImageGeometry geometry(SymbolAttributes::rows(sizeIndex),
                                 SymbolAttributes::columns(sizeIndex), request.width,
                                 request.height, request.moduleSize);
    finishSymbol(data.view(), sizeIndex, geometry, record);
}

} // namespace

void SymbolGenerator::run(MessageBytes message, const GenParamList& params,
                          ImageRecord& record) const {
    generate(message, readRequest(params), record);
}

void SymbolGenerator::run(MessageBytes message, std::span<const GenParamRecord> records,
                          ImageRecord& record) const {
    generate(message, readRequest(records), record);
}

} // namespace svx
