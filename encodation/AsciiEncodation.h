// SPDX-License-Identifier: Apache-2.0
// ASCII encodation: one codeword per byte, per digit pair, or two per extended byte.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class AsciiEncodation final : public EncodationScheme {
public:
    void encode(MessageBytes message) override;
    ~AsciiEncodation() override = default;
};

} // namespace svx
