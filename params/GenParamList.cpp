// SPDX-License-Identifier: Apache-2.0
// Building the parameter list from the host's records and the linear lookups by name.
#include "params/GenParamList.h"

#include "params/SVXGenParamException.h"

#include <memory>
#include <new>

namespace svx {

// The count fixes the storage for good: 64 parameters stay inline, 65 go to the heap. Appending
// checks no bound, so an inline list must never receive more than inlineCapacity.
GenParamList::Storage::Storage(std::size_t count) : spilled(count > inlineCapacity) {
    if (spilled) {
        heap.reserve(count); // the sequence itself is allocated once
    }
}

GenParamList::Storage::~Storage() {
    // For a spilled list inlineCount stays 0, and the vector destroys its own elements.
    std::destroy_n(std::launder(reinterpret_cast<GenParam*>(bytes)), inlineCount);
}

std::span<const GenParam> GenParamList::Storage::view() const noexcept {
    if (spilled) {
        return heap;
    }
    return {std::launder(reinterpret_cast<const GenParam*>(bytes)), inlineCount};
}

// If a record throws, params is already complete, so its destructor releases the parameters
// appended before it.
GenParamList::GenParamList(const GenParamRecord* records, std::uint32_t count) : params(count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        params.append(records[i]);
    }
}

GenParamList::GenParamList(const GenParamList& other) : params(other.size()) {
    for (const GenParam& param : other.params.view()) {
        params.append(param);
    }
}

GenParam GenParamList::get(std::string_view name) const {
    if (const GenParam* found = find(name)) {
        return *found;
    }
    throw SVXGenParamException(SVXGenParamException::noSuchName);
}

const GenParam* GenParamList::find(std::string_view name) const noexcept {
    // Stored names are cut at 255 characters, so a longer name finds nothing.
    for (const GenParam& param : params.view()) {
        if (param.nameView() == name) {
            return &param;
        }
    }
    return nullptr;
}

} // namespace svx
