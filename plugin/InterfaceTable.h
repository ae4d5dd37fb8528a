// SPDX-License-Identifier: Apache-2.0
// The 13 table functions that the exported entry hands to the host.
#pragma once

#include "svx/svx_interface.h"

namespace svx {

// Every slot in slot order; each one is noexcept and answers with a return code.
const SVXInterfaceTable& interfaceTable() noexcept;

} // namespace svx
