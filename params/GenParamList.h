// The parameters of one generation, copied from the host's records, found by name.
#pragma once

#include "params/GenParam.h"
#include "params/GenParamRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace svx {

// In the order of the host's array; names need not be unique and the first of a name wins.
// Names are compared whole and case-sensitive. Never changed once built.
//
// The parameters live in the list itself, up to inlineCapacity of them: a generation's copy of
// a host's list costs no allocation. Longer lists take their sequence from the heap.
class GenParamList {
public:
    static constexpr std::size_t inlineCapacity = 64;

    // records: count consecutive records (may be null when count is 0). Only read; nothing in
    // host memory is referred to afterwards.
    GenParamList(const GenParamRecord* records, std::uint32_t count);
    // A deep copy, in this list's own storage.
    GenParamList(const GenParamList& other);
    GenParamList& operator=(const GenParamList&) = delete;
    ~GenParamList() = default;

    bool contains(std::string_view name) const noexcept { return find(name) != nullptr; }
    // A copy of the first parameter of that name; throws SVXGenParamException reason 2 if none.
    GenParam get(std::string_view name) const;
    // The first parameter of that name without a copy, or null; valid while the list lives.
    const GenParam* find(std::string_view name) const noexcept;

    std::size_t size() const noexcept { return params.size(); }

private:
    // Declared in this order: the storage outlives the resource, the resource the sequence.
    alignas(GenParam) std::byte storage[inlineCapacity * sizeof(GenParam)];
    std::pmr::monotonic_buffer_resource arena{storage, sizeof storage,
                                              std::pmr::new_delete_resource()};
    std::pmr::vector<GenParam> params{&arena};
};

} // namespace svx
