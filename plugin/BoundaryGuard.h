// SPDX-License-Identifier: Apache-2.0
// The guard every table function runs in, and the check of pointers the host hands in.
#pragma once

#include "params/SVXGenParamException.h"
#include "plugin/FloatingPointScope.h"
#include "plugin/SVXException.h"
#include "svx/svx_interface.h"
#include "symbol/DataMatrixEncoderException.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <utility>
#ifdef _WIN32
#include "plugin/windows/LastErrorScope.h"
#endif

namespace svx {

// The return code of a DataMatrixEncoderException, indexed by its errorCode.
inline constexpr std::array<std::int32_t, 8> encoderReturnCodes{
    SVX_ERR_ENCODER,         // UNKNOWN
    SVX_ERR_MESSAGE_TOO_BIG, // MESSAGE_TOO_BIG
    SVX_ERR_IMAGE_TOO_SMALL, // IMAGE_TOO_SMALL
    SVX_ERR_RESOLUTION,      // RESOLUTION
    SVX_ERR_WIDTH,           // WIDTH
    SVX_ERR_HEIGHT,          // HEIGHT
    SVX_ERR_XSYMWIDTH,       // XSYMWIDTH
    SVX_ERR_ENCODER,         // SYMBOL_SIZE
};

// A value outside the enumeration counts as UNKNOWN.
constexpr std::int32_t encoderReturnCode(std::int32_t errorCode) noexcept {
    return errorCode >= 0 && errorCode < static_cast<std::int32_t>(encoderReturnCodes.size())
               ? encoderReturnCodes[static_cast<std::size_t>(errorCode)]
               : SVX_ERR_ENCODER;
}

// What of the calling thread's state every table call hands back to the host as it found it,
// besides the floating-point state: on Windows the last-error value.
#ifdef _WIN32
using HostThreadState = windows::LastErrorScope;
#else
struct HostThreadState {};
#endif

// Runs work and returns its code, or the code of what it threw: the clauses are tried in this
// order, so a class is matched before anything it might be confused with, and nothing escapes.
// A bare errorCode value is not an exception class of ours and lands in the last clause.
template <std::invocable Work>
std::int32_t codeOf(Work&& work) noexcept {
    try {
        return std::forward<Work>(work)();
    } catch (const SVXException& e) {
        return e.code;
    } catch (const DataMatrixEncoderException& e) {
        return encoderReturnCode(e.getCode());
    } catch (const SVXGenParamException&) {
        return SVX_ERR_PARAMETER;
    } catch (...) {
        return SVX_ERR_INTERNAL;
    }
}

// The guard of a table function: the code of work, with the host's thread state given back on
// every exit. The work runs in whatever floating-point state the host left: only for work that
// executes no floating-point instruction at all.
template <std::invocable Work>
std::int32_t guardedWithoutFloatingPoint(Work&& work) noexcept {
    [[maybe_unused]] const HostThreadState hostState;
    return codeOf(std::forward<Work>(work));
}

// The same, with the work in the default floating-point state and the host's given back on
// every exit.
template <std::invocable Work>
std::int32_t guarded(Work&& work) noexcept {
    [[maybe_unused]] const HostThreadState hostState;
    const FloatingPointScope floatingPoint;
    return codeOf(std::forward<Work>(work));
}

// What a pointer from the host points at. A null pointer ends the call with SVX_ERR_INTERNAL
// before anything has been read, written or created.
template <class T>
T& require(T* pointer) {
    if (pointer == nullptr) {
        throw SVXException(SVX_ERR_INTERNAL);
    }
    return *pointer;
}

} // namespace svx
