// The comparison of a long key's bytes past its first sixteen.
#include "params/GenParamKey.h"

namespace svx {

bool GenParamKey::restMatches(const GenParamRecord& record) const noexcept {
    constexpr std::size_t head = wordsBytes;
    return std::memcmp(record.name + head, name_.data() + head, name_.size() - head) == 0 &&
           (name_.size() == genParamMaxNameLength || record.name[name_.size()] == '\0');
}

} // namespace svx
