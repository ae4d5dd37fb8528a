// The failure to create a boundary object, carrying the code the boundary returns for it.
#pragma once

#include <cstdint>

namespace svx {

class SVXException {
public:
    explicit SVXException(std::int32_t code) noexcept : code(code) {}
    virtual ~SVXException() = default;

    std::int32_t code;
};

} // namespace svx
