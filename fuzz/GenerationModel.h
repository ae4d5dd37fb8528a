// SPDX-License-Identifier: Apache-2.0
// The expected outcome of one generate call, from the documented rules alone, and the check
// of a successful call's image against it. Built without coverage: it is the oracle.
#pragma once

#include "fuzz/ParamsModel.h"
#include "svx/svx_interface.h"
#include "symbol/CodewordStream.h"

#include <cstdint>
#include <vector>

namespace svx::fuzz {

// The largest success the table target asks for (see TableFuzzer.cpp).
inline constexpr std::int64_t maxImageBytes = 1 << 18;

struct Expected {
    std::vector<std::int32_t> codes; // the return codes the rules allow
    std::int64_t width = 0, height = 0, bytes = 0;
    std::int32_t moduleSize = 0, modules = 0, left = 0, top = 0;

    bool success() const { return codes.size() == 1 && codes[0] == SVX_OK; }
};

Expected predict(const ParamsModel& model, MessageBytes message);

// Aborts unless the record describes its block truthfully and the image is the whole symbol:
// uniform modules, the finder and clock patterns, light pixels and pad bits everywhere else.
void checkImage(const SVXImageRecord& record, const Expected& expected);

} // namespace svx::fuzz
