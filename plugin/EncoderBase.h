// SPDX-License-Identifier: Apache-2.0
// The abstract encoder object that the host holds as an opaque SVXEncoder.
#pragma once

#include <cstdint>

namespace svx {

class EncoderBase {
public:
    EncoderBase() = default;
    EncoderBase(const EncoderBase&) = delete;
    EncoderBase& operator=(const EncoderBase&) = delete;
    virtual ~EncoderBase() = default;

    virtual std::int32_t noOperation() = 0;
};

} // namespace svx
