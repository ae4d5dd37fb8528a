// SPDX-License-Identifier: Apache-2.0
// Returning a result block to the plug-in.
#include "host/ImageBlock.h"

namespace svx::host {

void ImageBlock::Block::release() const noexcept {
    table->freeResult(encoder, &record);
}

} // namespace svx::host
