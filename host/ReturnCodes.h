// SPDX-License-Identifier: Apache-2.0
// One-line descriptions of the return codes of the table functions.
#pragma once

#include <cstdint>
#include <string>

namespace svx::host {

// A clear one-line sentence for a return code, e.g. "the message is too long for any square
// Data Matrix symbol (code 9)"; codes the interface does not define are named as unknown.
std::string describeReturnCode(std::int32_t code);

// The code's macro name without the prefix, e.g. "ERR_MESSAGE_TOO_BIG"; "UNKNOWN" otherwise.
const char* returnCodeName(std::int32_t code);

} // namespace svx::host
