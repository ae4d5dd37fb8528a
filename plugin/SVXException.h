// SPDX-License-Identifier: Apache-2.0
// A refusal at the boundary, carrying the code the boundary returns for it.
#pragma once

#include <cstdint>

namespace svx {

// Code 1 (SVX_ERR_CREATE) when a boundary object cannot be allocated; 23 (SVX_ERR_INTERNAL)
// when a call lacks the object or pointer it acts on.
class SVXException {
public:
    explicit SVXException(std::int32_t returnCode) noexcept : code(returnCode) {}
    virtual ~SVXException() = default;

    std::int32_t code;
};

} // namespace svx
