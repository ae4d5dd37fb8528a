// Building the parameter list from the host's records and the linear lookups by name.
#include "params/GenParamList.h"

#include "params/SVXGenParamException.h"

namespace svx {

GenParamList::GenParamList(const GenParamRecord* records, std::uint32_t count) {
    params.reserve(count); // the sequence itself is made once, inline up to inlineCapacity
    for (std::uint32_t i = 0; i < count; ++i) {
        params.emplace_back(records[i]);
    }
}

GenParamList::GenParamList(const GenParamList& other) {
    params.reserve(other.params.size());
    params.assign(other.params.begin(), other.params.end());
}

GenParam GenParamList::get(std::string_view name) const {
    if (const GenParam* found = find(name)) {
        return *found;
    }
    throw SVXGenParamException(SVXGenParamException::noSuchName);
}

const GenParam* GenParamList::find(std::string_view name) const noexcept {
    for (const GenParam& param : params) {
        if (param.nameView() == name) {
            return &param;
        }
    }
    return nullptr;
}

} // namespace svx
