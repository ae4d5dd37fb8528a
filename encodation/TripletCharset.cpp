// SPDX-License-Identifier: Apache-2.0
// The C40, Text and X12 character sets of ISO/IEC 16022, with the schemes' latch codewords.
#include "encodation/TripletCharset.h"

#include "encodation/Codewords.h"

namespace svx {

namespace {

using Range = TripletCharset::ValueRange;

// clang-format off
// C40 and Text sets (ISO/IEC 16022, C40 and Text character tables): the two exchange the
// upper- and lower-case letters between Basic and Shift 3, and share Shift 1 and Shift 2.
constexpr Range c40Basic[]  = {{32, 32, 3}, {48, 57, 4}, {65, 90, 14}};
constexpr Range textBasic[] = {{32, 32, 3}, {48, 57, 4}, {97, 122, 14}};
constexpr Range shift1[]    = {{0, 31, 0}};
// Shift 2 values 27-29 (FNC1, unassigned) are never written; 30 is the upper shift.
constexpr Range shift2[]    = {{33, 47, 0}, {58, 64, 15}, {91, 95, 22}};
constexpr Range c40Shift3[] = {{96, 96, 0}, {97, 122, 1}, {123, 127, 27}};
constexpr Range textShift3[] = {{96, 96, 0}, {65, 90, 1}, {123, 127, 27}};
// X12 set: carriage return, asterisk, greater-than sign, space, digits, upper-case letters.
constexpr Range x12Basic[] = {{13, 13, 0}, {42, 42, 1}, {62, 62, 2}, {32, 32, 3},
                              {48, 57, 4}, {65, 90, 14}};
// clang-format on

constexpr TripletCharset c40Charset{
    codeword::latchToC40, true, {c40Basic, shift1, shift2, c40Shift3}};
constexpr TripletCharset textCharset{
    codeword::latchToText, true, {textBasic, shift1, shift2, textShift3}};
constexpr TripletCharset x12Charset{codeword::latchToX12, false, {x12Basic, {}, {}, {}}};

constexpr int rangeBytes(std::span<const Range> ranges) {
    int n = 0;
    for (const Range& r : ranges) {
        n += r.lastByte - r.firstByte + 1;
    }
    return n;
}

// Every byte 0-127 lies in exactly one C40 set and one Text set: the ranges hold 128 bytes
// between them and leave none out, so none overlap.
static_assert(rangeBytes(c40Basic) + rangeBytes(shift1) + rangeBytes(shift2) +
                      rangeBytes(c40Shift3) ==
                  128 &&
              c40Charset.bytesHeld() == 128);
static_assert(rangeBytes(textBasic) + rangeBytes(shift1) + rangeBytes(shift2) +
                      rangeBytes(textShift3) ==
                  128 &&
              textCharset.bytesHeld() == 128);
static_assert(rangeBytes(x12Basic) == 40 && x12Charset.bytesHeld() == 40);

// The letters of each scheme's shifted case cost two values or are outside it, never one.
constexpr bool shiftedCaseCostsMore(const TripletCharset& charset) {
    for (int b = charset.shiftedCase(); b < charset.shiftedCase() + 26; ++b) {
        if (charset.valueCount(static_cast<std::uint8_t>(b)) == 1) {
            return false;
        }
    }
    return true;
}
static_assert(c40Charset.shiftedCase() == 'a' && shiftedCaseCostsMore(c40Charset));
static_assert(textCharset.shiftedCase() == 'A' && shiftedCaseCostsMore(textCharset));
static_assert(x12Charset.shiftedCase() == 'a' && shiftedCaseCostsMore(x12Charset));

} // namespace

const TripletCharset& TripletCharset::c40() {
    return c40Charset;
}

const TripletCharset& TripletCharset::text() {
    return textCharset;
}

const TripletCharset& TripletCharset::x12() {
    return x12Charset;
}

} // namespace svx
