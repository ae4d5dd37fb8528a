// SPDX-License-Identifier: Apache-2.0
// The abstract companion object that the host holds as an opaque SVXCompanion.
#pragma once

namespace svx {

class CompanionBase {
public:
    CompanionBase() = default;
    CompanionBase(const CompanionBase&) = delete;
    CompanionBase& operator=(const CompanionBase&) = delete;
    virtual ~CompanionBase() = default;
};

} // namespace svx
