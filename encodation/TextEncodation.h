// SPDX-License-Identifier: Apache-2.0
// Text encodation: lower-case letters, digits and space cost one value; values in triplets.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class TextEncodation final : public EncodationScheme {
public:
    void encode(MessageBytes message) override;
    ~TextEncodation() override = default;
};

} // namespace svx
