// SPDX-License-Identifier: Apache-2.0
// The root of the plug-in's own exception classes.
#pragma once

#include <cstdint>

namespace svx {

// Never thrown by itself; the classes derived from it say what went wrong.
class TolvaException {
public:
    virtual ~TolvaException() = default;
    virtual std::int32_t getCode() const { return 0; }
    virtual const char* getDescription() const { return ""; }
    virtual const char* getClassName() const { return "TolvaException"; }
};

} // namespace svx
