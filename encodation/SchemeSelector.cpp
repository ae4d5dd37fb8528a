// SPDX-License-Identifier: Apache-2.0
// The preference among schemes that need the same symbol size, as one table of ranks.
#include "encodation/SchemeSelector.h"

#include "symbol/DataMatrixEncoderException.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace svx {
namespace {

// The rank of each scheme at equal size, lower first, in the order of the candidates. There
// are two columns because the preference between C40 and Text depends on whether ASCII or
// Base 256 encoded the message at all. Why the ranks are what they are: every symbol the
// plug-in has made was chosen by first picking the first encoded of Base 256, ASCII, C40,
// Text, X12, and then letting Text, C40 and X12 replace the pick only when strictly smaller
// and ASCII also when equal. The ranks give exactly those winners for every combination of
// sizes, and a message must keep its symbol from one version to the next. So Text is compared
// before C40 against a larger ASCII or Base 256 pick and wins their tie; when neither of those
// two encoded, C40 is the first pick and keeps a tie with Text.
struct Rank {
    std::int32_t withAsciiOrBase256;
    std::int32_t withoutEither; // ASCII and Base 256 are not encoded then: their rank is moot
};

// clang-format off
constexpr std::array<Rank, 5> ranks{{
    {0, 0}, // ASCII
    {1, 1}, // Base 256
    {3, 2}, // C40
    {2, 3}, // Text
    {4, 4}, // X12
}};
// clang-format on

} // namespace

const EncodationScheme& SchemeSelector::select(const Candidates& candidates) const {
    const std::array<const EncodationScheme*, ranks.size()> schemes{
        &candidates.ascii, &candidates.base256, &candidates.c40, &candidates.text, &candidates.x12};
    const bool asciiOrBase256 = candidates.ascii.isEncoded() || candidates.base256.isEncoded();
    const EncodationScheme* pick = nullptr;
    std::int32_t pickSize = 0;
    std::int32_t pickRank = 0;
    for (std::size_t k = 0; k < schemes.size(); ++k) {
        if (!schemes[k]->isEncoded()) {
            continue;
        }
        const std::int32_t size = schemes[k]->getSizeIndex();
        const std::int32_t rank =
            asciiOrBase256 ? ranks[k].withAsciiOrBase256 : ranks[k].withoutEither;
        if (pick == nullptr || size < pickSize || (size == pickSize && rank < pickRank)) {
            pick = schemes[k];
            pickSize = size;
            pickRank = rank;
        }
    }
    if (pick == nullptr) {
        throw DataMatrixEncoderException(DataMatrixEncoderException::MESSAGE_TOO_BIG);
    }
    return *pick;
}

} // namespace svx
