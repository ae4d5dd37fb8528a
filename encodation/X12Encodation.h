// SPDX-License-Identifier: Apache-2.0
// X12 encodation: only the 40 characters of the X12 set, one value each, in triplets.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class X12Encodation final : public EncodationScheme {
public:
    void encode(MessageBytes message) override;
    ~X12Encodation() override = default;
};

} // namespace svx
