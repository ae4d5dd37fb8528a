// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the five encodation schemes and scheme selection, on any message.
//
// For every scheme that reports success: its size index is a square size, its stream holds
// exactly that size's data capacity, and an independent reader gets the message back from it.
// Selection must pick the smallest size among the schemes that encoded, by the fixed
// preference at equal size, or throw MESSAGE_TOO_BIG leaving its outputs untouched when none
// did. A reused scheme object must give the same result as a fresh one.
#include "encodation/AsciiEncodation.h"
#include "encodation/Base256Encodation.h"
#include "encodation/C40Encodation.h"
#include "encodation/DataMatrixEncoder.h"
#include "encodation/TextEncodation.h"
#include "encodation/X12Encodation.h"
#include "fuzz/CodewordDecoder.h"
#include "fuzz/FuzzCheck.h"
#include "symbol/CodewordBuffer.h"
#include "symbol/DataMatrixEncoderException.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace svx::fuzz {
namespace {

enum Scheme { ascii, base256, c40, text, x12, schemeCount };
constexpr std::array<const char*, schemeCount> schemeNames{"ASCII", "Base 256", "C40", "Text",
                                                           "X12"};

struct Outcome {
    bool encoded = false;
    std::int32_t sizeIndex = -1;
    CodewordStream codewords;
};

Outcome outcomeOf(const EncodationScheme& scheme) {
    Outcome o;
    o.encoded = scheme.isEncoded();
    o.sizeIndex = scheme.getSizeIndex();
    if (o.encoded) {
        const std::span<const std::uint8_t> stream = scheme.codewords();
        o.codewords.assign(stream.begin(), stream.end());
    }
    return o;
}

template <typename SchemeClass>
Outcome runScheme(MessageBytes message, Scheme which) {
    SchemeClass fresh;
    fresh.encode(message);
    Outcome o = outcomeOf(fresh);
    if (o.encoded) {
        check(o.sizeIndex >= 0 && o.sizeIndex <= SymbolAttributes::largestSquare,
              schemeNames[which], "encoded with a size index outside 0-23");
        check(o.codewords.size() ==
                  static_cast<std::size_t>(SymbolAttributes::dataCodewords(o.sizeIndex)),
              schemeNames[which], "stream is not exactly its size's data capacity");
        const DecodedData decoded = decodeCodewords(o.codewords);
        check(decoded.error.empty(), schemeNames[which], decoded.error.c_str());
        check(
            std::equal(decoded.bytes.begin(), decoded.bytes.end(), message.begin(), message.end()),
            schemeNames[which], "codewords do not read back as the message");
    }
    // The same object given another message first must forget it entirely.
    SchemeClass reused;
    reused.encode(message.first(message.size() / 2));
    reused.encode(message);
    const Outcome again = outcomeOf(reused);
    check(again.encoded == o.encoded &&
              (!o.encoded || (again.sizeIndex == o.sizeIndex && again.codewords == o.codewords)),
          schemeNames[which], "a reused object differs from a fresh one");
    return o;
}

// The scheme that selection must pick: the smallest size, and at equal size ASCII, then the
// initial pick (Base 256 before ASCII before C40, Text, X12), then Text, C40, X12.
int expectedWinner(const std::array<Outcome, schemeCount>& o) {
    int pick = -1;
    for (const int s : {base256, ascii, c40, text, x12}) {
        if (o[s].encoded) {
            pick = s;
            break;
        }
    }
    if (pick < 0) {
        return -1;
    }
    std::int32_t best = o[pick].sizeIndex;
    const auto consider = [&](int s, bool orEqual) {
        if (o[s].encoded && (o[s].sizeIndex < best || (orEqual && o[s].sizeIndex == best))) {
            pick = s;
            best = o[s].sizeIndex;
        }
    };
    consider(text, false);
    consider(c40, false);
    consider(ascii, true);
    consider(x12, false);
    return pick;
}

} // namespace
} // namespace svx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace svx;
    using namespace svx::fuzz;
    const MessageBytes message(data, size);
    const std::array<Outcome, schemeCount> outcomes{
        runScheme<AsciiEncodation>(message, ascii), runScheme<Base256Encodation>(message, base256),
        runScheme<C40Encodation>(message, c40), runScheme<TextEncodation>(message, text),
        runScheme<X12Encodation>(message, x12)};

    std::int32_t smallest = -1;
    for (const Outcome& o : outcomes) {
        if (o.encoded && (smallest < 0 || o.sizeIndex < smallest)) {
            smallest = o.sizeIndex;
        }
    }

    const CodewordStream sentinel{7, 7, 7};
    CodewordBuffer codewords;
    codewords.assign(sentinel);
    std::int32_t sizeIndex = -5;
    bool threw = false;
    try {
        DataMatrixEncoder{}.encode(message, codewords, sizeIndex);
    } catch (const DataMatrixEncoderException& e) {
        threw = true;
        check(e.getCode() == DataMatrixEncoderException::MESSAGE_TOO_BIG,
              "selection threw another code than MESSAGE_TOO_BIG");
    }
    const int winner = expectedWinner(outcomes);
    if (winner < 0) {
        check(threw, "selection succeeded although no scheme encoded");
        check(std::ranges::equal(codewords.view(), sentinel) && sizeIndex == -5,
              "a failed selection changed its outputs");
        return 0;
    }
    check(!threw, "selection threw although a scheme encoded");
    check(sizeIndex == smallest, "selection did not pick the smallest size");
    check(std::ranges::equal(codewords.view(), outcomes[winner].codewords), schemeNames[winner],
          "should have won, by the preference at equal size");
    return 0;
}
