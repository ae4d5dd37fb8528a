// SPDX-License-Identifier: Apache-2.0
// The value sets and latch of one triplet scheme (C40, Text or X12), as constant data.
#pragma once

#include "encodation/CharValues.h"

#include <array>
#include <cstdint>
#include <span>

namespace svx {

class TripletCharset {
public:
    // Bytes firstByte..lastByte take the values firstValue, firstValue + 1, ...
    struct ValueRange {
        std::uint8_t firstByte;
        std::uint8_t lastByte;
        std::uint8_t firstValue;
    };
    // The Basic set costs one value; a byte of Shift set k is written as the value k - 1, then
    // its value. X12 has a Basic set only.
    struct Sets {
        std::span<const ValueRange> basic;
        std::span<const ValueRange> shift1;
        std::span<const ValueRange> shift2;
        std::span<const ValueRange> shift3;
    };

    // upperShift: a byte of 128 or more is written as the values 1, 30 (Shift 2's upper shift)
    // and then the values of b - 128; without it such bytes are outside the scheme.
    constexpr TripletCharset(std::uint8_t latch, bool upperShift, Sets sets)
        : latch_(latch), upperShift_(upperShift) {
        place(sets.basic, basicSet);
        place(sets.shift1, shiftSet(0));
        place(sets.shift2, shiftSet(1));
        place(sets.shift3, shiftSet(2));
        for (std::size_t b = 0; b < byValue.size(); ++b) {
            CharValues& v = byValue[b];
            v.count = computeValues(static_cast<std::uint8_t>(b), v.values);
        }
        shiftedCase_ = entries['a'].set == basicSet ? 'A' : 'a';
    }

    constexpr std::uint8_t latch() const { return latch_; }

    // The first of the 26 letters of the case outside the Basic set ('a' or 'A'): each costs
    // a shift and its value, or is outside the scheme.
    constexpr std::uint8_t shiftedCase() const { return shiftedCase_; }

    // How many values the byte costs, 1-4; 0 when the byte is outside the scheme's sets. One
    // read of a table the compiler made.
    constexpr std::uint8_t valueCount(std::uint8_t byte) const { return byValue[byte].count; }

    // The byte's values in the table itself: valueCount(byte) of them, then unused slots.
    const std::array<std::uint8_t, CharValues::maxValues>& valueSlots(std::uint8_t byte) const {
        return byValue[byte].values;
    }

    // The number of bytes 0-127 that some set holds.
    constexpr int bytesHeld() const {
        int held = 0;
        for (const Entry& e : entries) {
            held += e.set != absent ? 1 : 0;
        }
        return held;
    }

    static const TripletCharset& c40();
    static const TripletCharset& text();
    static const TripletCharset& x12();

private:
    // A zeroed entry means "not in any set", so the table needs no initialiser of its own.
    static constexpr std::uint8_t absent = 0;
    static constexpr std::uint8_t basicSet = 4;
    static constexpr std::uint8_t shiftSet(int shiftValue) {
        return static_cast<std::uint8_t>(shiftValue + 1);
    }

    struct Entry {
        std::uint8_t set;   // absent, basicSet, or shiftSet(shift value 0-2)
        std::uint8_t value; // 0-39
    };

    constexpr void place(std::span<const ValueRange> ranges, std::uint8_t set) {
        for (const ValueRange& r : ranges) {
            for (int b = r.firstByte; b <= r.lastByte; ++b) {
                entries[static_cast<std::size_t>(b)] = {
                    set, static_cast<std::uint8_t>(r.firstValue + (b - r.firstByte))};
            }
        }
    }

    // Fills values with the values of a byte from the sets and returns their count.
    constexpr std::uint8_t
    computeValues(std::uint8_t byte, std::array<std::uint8_t, CharValues::maxValues>& values) const;

    std::array<Entry, 128> entries{};
    std::array<CharValues, 256> byValue{};
    std::uint8_t latch_;
    bool upperShift_;
    std::uint8_t shiftedCase_ = 0;
};

constexpr std::uint8_t
TripletCharset::computeValues(std::uint8_t byte,
                              std::array<std::uint8_t, CharValues::maxValues>& values) const {
    // A byte from 128 is the upper shift (Shift 2's value 30), then the values of byte - 128.
    constexpr std::uint8_t upperShiftSet = 1;
    constexpr std::uint8_t upperShiftValue = 30;
    std::uint8_t count = 0;
    if (byte >= 128) {
        if (!upperShift_) {
            return 0;
        }
        values[count++] = upperShiftSet;
        values[count++] = upperShiftValue;
        byte = static_cast<std::uint8_t>(byte - 128);
    }
    const Entry& entry = entries[byte];
    if (entry.set == absent) {
        return 0;
    }
    if (entry.set != basicSet) {
        values[count++] = static_cast<std::uint8_t>(entry.set - 1); // the shift value
    }
    values[count++] = entry.value;
    return count;
}

} // namespace svx
