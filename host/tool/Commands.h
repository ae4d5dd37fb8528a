// SPDX-License-Identifier: Apache-2.0
// The commands of svxhost. Each returns the process's exit status and reports failures on
// standard error; ToolError escapes only for failures before any work began.
#pragma once

#include "host/tool/Options.h"

namespace svx::host {

int runInfo(const GeometryOptions& options);
int runEncode(const EncodeOptions& options);
int runBatch(const BatchOptions& options);

} // namespace svx::host
