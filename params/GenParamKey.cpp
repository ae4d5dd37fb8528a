// The comparison of a long key's bytes past its first eight.
#include "params/GenParamKey.h"

namespace svx {

bool GenParamKey::restMatches(const GenParamRecord& record) const noexcept {
    constexpr std::size_t head = sizeof(std::uint64_t);
    return std::memcmp(record.name + head, name_.data() + head, name_.size() - head) == 0 &&
           (name_.size() == genParamMaxNameLength || record.name[name_.size()] == '\0');
}

} // namespace svx
