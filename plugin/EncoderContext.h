// SPDX-License-Identifier: Apache-2.0
// The companion created with every encoder object; it keeps the host's handle.
#pragma once

#include "plugin/CompanionBase.h"

namespace svx {

class EncoderContext final : public CompanionBase {
public:
    explicit EncoderContext(void* handle) noexcept : hostHandle(handle) {}
    ~EncoderContext() override = default;

private:
    [[maybe_unused]] void* hostHandle; // stored for the host, never read here
};

} // namespace svx
