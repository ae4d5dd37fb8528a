// SPDX-License-Identifier: Apache-2.0
// The parameters of one generation, copied from the host's records, found by name.
#pragma once

#include "params/GenParam.h"
#include "params/GenParamRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace svx {

// In the order of the host's array; names need not be unique and the first of a name wins.
// Names are compared whole and case-sensitive. Never changed once built.
class GenParamList {
public:
    // Lists up to this long keep their parameters in the list itself: a generation's copy of a
    // host's list then costs no allocation. Longer ones take their sequence from the heap.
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

    std::size_t size() const noexcept { return params.view().size(); }
    // Every parameter, in the order of the host's array.
    std::span<const GenParam> all() const noexcept { return params.view(); }

private:
    // The parameters: constructed in place in the inline storage, or in a vector when the
    // list was made for more than fit. Those constructed are destroyed with it, also when a
    // later one's construction throws.
    class Storage {
    public:
        explicit Storage(std::size_t count);
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage();

        template <class... Args>
        void append(Args&&... args) {
            if (spilled) {
                heap.emplace_back(std::forward<Args>(args)...);
            } else {
                new (slot(inlineCount)) GenParam(std::forward<Args>(args)...);
                ++inlineCount;
            }
        }
        std::span<const GenParam> view() const noexcept;

    private:
        std::byte* slot(std::size_t i) noexcept { return bytes + i * sizeof(GenParam); }

        alignas(GenParam) std::byte bytes[inlineCapacity * sizeof(GenParam)];
        std::size_t inlineCount = 0;
        bool spilled;
        std::vector<GenParam> heap;
    };

    Storage params;
};

} // namespace svx
