// SPDX-License-Identifier: Apache-2.0
// The table functions: each a guarded one-line call into the plug-in and encoder objects.
#include "plugin/InterfaceTable.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/CopyOut.h"
#include "plugin/DataMatrixPlugin.h"
#include "plugin/EncoderContext.h"
#include "plugin/Identification.h"
#include "plugin/SymbolEncoder.h"

#include <memory>
#include <new>

namespace svx {
namespace {

// The host holds our objects only through these opaque pointer types.
SymbolEncoder* encoderOf(SVXEncoder* encoder) noexcept {
    return reinterpret_cast<SymbolEncoder*>(encoder);
}
EncoderContext* contextOf(SVXCompanion* companion) noexcept {
    return reinterpret_cast<EncoderContext*>(companion);
}

// The new plug-in becomes current. An earlier one could never be reached again (destroyPlugin
// acts on the current one), so it is destroyed, but only once its successor exists.
std::int32_t createPluginObject(void* hostHandle) {
    SymbologyPlugin* const previous = SymbologyPlugin::current();
    if (new (std::nothrow) DataMatrixPlugin(hostHandle) == nullptr) {
        throw SVXException(SVX_ERR_CREATE);
    }
    delete previous;
    return SVX_OK;
}

std::int32_t destroyPluginObject() noexcept {
    delete SymbologyPlugin::current();
    return SVX_OK;
}

// A wrong code is answered before anything else, the out parameters untouched. Then
// companionOut is cleared, so that it names no object on every failure from here on.
std::int32_t createEncoderObjects(void* hostHandle, std::uint32_t fourCC, SVXEncoder** encoderOut,
                                  SVXCompanion** companionOut) {
    if (fourCC != SVX_ENCODER_FOURCC) {
        return SVX_ERR_PARAMETER;
    }
    SVXEncoder*& encoderSlot = require(encoderOut);
    SVXCompanion*& companionSlot = require(companionOut);
    companionSlot = nullptr;
    auto context = std::make_unique<EncoderContext>(hostHandle); // a failure here gives 23
    auto* encoder = new (std::nothrow) SymbolEncoder(context.get());
    if (encoder == nullptr) {
        encoderSlot = nullptr;
        throw SVXException(SVX_ERR_CREATE); // the context goes with the unwinding
    }
    companionSlot = reinterpret_cast<SVXCompanion*>(context.release());
    encoderSlot = reinterpret_cast<SVXEncoder*>(encoder);
    return SVX_OK;
}

// Destroying the encoder leaves the companion alone; the host passes both.
std::int32_t destroyEncoderObjects(SVXEncoder* encoder, SVXCompanion* companion) noexcept {
    delete encoderOf(encoder);
    delete contextOf(companion);
    return SVX_OK;
}

} // namespace
} // namespace svx

// Slot functions in slot order. Internal linkage: the host reaches them only through the table.
extern "C" {

static std::int32_t SVX_CALL getSoftwareName(char* buffer, std::uint32_t capacity,
                                             std::uint32_t* lengthOut) noexcept {
    return svx::guarded([&] {
        return svx::copyOut(svx::identification::softwareName, buffer, capacity, lengthOut);
    });
}

static std::int32_t SVX_CALL noOperation() noexcept {
    return svx::guarded([] { return SVX_OK; });
}

static std::int32_t SVX_CALL createPlugin(void* hostHandle) noexcept {
    return svx::guarded([&] { return svx::createPluginObject(hostHandle); });
}

static std::int32_t SVX_CALL destroyPlugin() noexcept {
    return svx::guarded([] { return svx::destroyPluginObject(); });
}

static std::int32_t SVX_CALL getEncoderName(char* buffer, std::uint32_t capacity,
                                            std::uint32_t* lengthOut) noexcept {
    return svx::guarded([&] {
        return svx::require(svx::SymbologyPlugin::current())
            .getEncoderName(buffer, capacity, lengthOut);
    });
}

static std::int32_t SVX_CALL getEncoderVersion(char* buffer, std::uint32_t capacity,
                                               std::uint32_t* lengthOut) noexcept {
    return svx::guarded([&] {
        return svx::require(svx::SymbologyPlugin::current())
            .getEncoderVersion(buffer, capacity, lengthOut);
    });
}

static std::int32_t SVX_CALL getPluginDescription(char* buffer, std::uint32_t capacity,
                                                  std::uint32_t* lengthOut) noexcept {
    return svx::guarded([&] {
        return svx::require(svx::SymbologyPlugin::current())
            .getPluginDescription(buffer, capacity, lengthOut);
    });
}

static std::int32_t SVX_CALL getPluginVersion(char* buffer, std::uint32_t capacity,
                                              std::uint32_t* lengthOut) noexcept {
    return svx::guarded([&] {
        return svx::require(svx::SymbologyPlugin::current())
            .getPluginVersion(buffer, capacity, lengthOut);
    });
}

static std::int32_t SVX_CALL createEncoder(void* hostHandle, std::uint32_t fourCC,
                                           SVXEncoder** encoderOut,
                                           SVXCompanion** companionOut) noexcept {
    return svx::guarded(
        [&] { return svx::createEncoderObjects(hostHandle, fourCC, encoderOut, companionOut); });
}

static std::int32_t SVX_CALL encoderNoOperation(SVXEncoder* encoder) noexcept {
    return svx::guarded([&] { return svx::require(svx::encoderOf(encoder)).noOperation(); });
}

static std::int32_t SVX_CALL destroyEncoder(SVXEncoder* encoder, SVXCompanion* companion) noexcept {
    return svx::guarded([&] { return svx::destroyEncoderObjects(encoder, companion); });
}

static std::int32_t SVX_CALL generate(SVXEncoder* encoder, const SVXGenParamRecord* records,
                                      std::uint32_t count, const SVXMessageRecord* message,
                                      SVXImageRecord* result) noexcept {
    return svx::guarded([&] {
        return svx::require(svx::encoderOf(encoder)).generate(records, count, message, result);
    });
}

// Releasing a block computes nothing: no floating-point instruction runs, so the host's state
// can neither change the answer nor trap, and none of its flags is touched. Without the scope
// a generation's round trip makes one save and restore instead of two.
static std::int32_t SVX_CALL freeResult(SVXEncoder* encoder,
                                        const SVXImageRecord* result) noexcept {
    return svx::guardedWithoutFloatingPoint(
        [&] { return svx::require(svx::encoderOf(encoder)).freeResult(result); });
}

} // extern "C"

namespace svx {

const SVXInterfaceTable& interfaceTable() noexcept {
    static constexpr SVXInterfaceTable table{
        getSoftwareName, noOperation,        createPlugin,         destroyPlugin,
        getEncoderName,  getEncoderVersion,  getPluginDescription, getPluginVersion,
        createEncoder,   encoderNoOperation, destroyEncoder,       generate,
        freeResult,
    };
    return table;
}

} // namespace svx
