// SPDX-License-Identifier: Apache-2.0
// Base 256 encodation: the whole message as one randomised Base 256 field.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class Base256Encodation final : public EncodationScheme {
public:
    void encode(MessageBytes message) override;
    ~Base256Encodation() override = default;
};

} // namespace svx
