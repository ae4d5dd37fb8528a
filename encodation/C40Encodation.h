// SPDX-License-Identifier: Apache-2.0
// C40 encodation: upper-case letters, digits and space cost one value; values in triplets.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class C40Encodation final : public EncodationScheme {
public:
    void encode(MessageBytes message) override;
    ~C40Encodation() override = default;
};

} // namespace svx
