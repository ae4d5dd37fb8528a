// SPDX-License-Identifier: Apache-2.0
// The result record of a generation: the host's SVXImageRecord under the pipeline's name.
#pragma once

#include "svx/svx_interface.h"

namespace svx {

using ImageRecord = SVXImageRecord;

} // namespace svx
