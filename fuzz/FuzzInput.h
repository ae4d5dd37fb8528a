// SPDX-License-Identifier: Apache-2.0
// A reader over a fuzzer's bytes that never fails: past the end it yields zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace svx::fuzz {

class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    std::uint8_t byte() {
        if (rest.empty()) {
            return 0;
        }
        const std::uint8_t b = rest.front();
        rest = rest.subspan(1);
        return b;
    }

    // Little-endian, as the boundary records are laid out.
    template <typename T>
    T raw() {
        unsigned char buffer[sizeof(T)] = {};
        const std::span<const std::uint8_t> taken = take(sizeof(T));
        if (!taken.empty()) {
            std::memcpy(buffer, taken.data(), taken.size());
        }
        T value;
        std::memcpy(&value, buffer, sizeof(T));
        return value;
    }

    // Up to n bytes; fewer when the input runs out.
    std::span<const std::uint8_t> take(std::size_t n) {
        const std::size_t k = n < rest.size() ? n : rest.size();
        const std::span<const std::uint8_t> taken = rest.first(k);
        rest = rest.subspan(k);
        return taken;
    }

    std::span<const std::uint8_t> remaining() {
        const std::span<const std::uint8_t> all = rest;
        rest = {};
        return all;
    }

    bool empty() const { return rest.empty(); }

private:
    std::span<const std::uint8_t> rest;
};

} // namespace svx::fuzz
