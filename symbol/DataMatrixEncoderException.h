// SPDX-License-Identifier: Apache-2.0
// The failure of a generation step, named by its errorCode.
#pragma once

#include "symbol/TolvaException.h"

#include <cstdint>

namespace svx {

class DataMatrixEncoderException : public TolvaException {
public:
    // UNKNOWN, WIDTH and HEIGHT are never raised. SYMBOL_SIZE is only ever thrown as a bare
    // value, by error correction for a block length without a generator polynomial.
    enum errorCode : std::int32_t {
        UNKNOWN = 0,
        MESSAGE_TOO_BIG = 1,
        IMAGE_TOO_SMALL = 2,
        RESOLUTION = 3,
        WIDTH = 4,
        HEIGHT = 5,
        XSYMWIDTH = 6,
        SYMBOL_SIZE = 7,
    };

    explicit DataMatrixEncoderException(errorCode code) noexcept : code_(code) {}

    std::int32_t getCode() const override { return code_; }
    // The code's name; "UNKNOWN" for 0 and for any value outside 1-7.
    const char* getDescription() const override { return nameOf(code_); }
    const char* getClassName() const override { return "DataMatrixEncoderException"; }

    static constexpr const char* nameOf(std::int32_t code) noexcept {
        constexpr const char* names[] = {"UNKNOWN",    "MESSAGE_TOO_BIG", "IMAGE_TOO_SMALL",
                                         "RESOLUTION", "WIDTH",           "HEIGHT",
                                         "XSYMWIDTH",  "SYMBOL_SIZE"};
        return code >= 1 && code <= 7 ? names[code] : names[0];
    }

private:
    errorCode code_;
};

} // namespace svx
