// Returning a result block to the plug-in.
#include "host/ImageBlock.h"

namespace svx::host {

ImageBlock& ImageBlock::operator=(ImageBlock&& other) noexcept {
    if (this != &other) {
        release();
        table_ = other.table_;
        encoder_ = other.encoder_;
        record_ = other.record_;
        other.table_ = nullptr;
    }
    return *this;
}

void ImageBlock::release() noexcept {
    if (table_ != nullptr) {
        table_->freeResult(encoder_, &record_);
        table_ = nullptr;
    }
}

} // namespace svx::host
