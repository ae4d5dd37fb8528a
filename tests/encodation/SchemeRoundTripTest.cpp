// SPDX-License-Identifier: Apache-2.0
// Random messages through each scheme and through selection, read back by independent readers.
// The worked examples, with their golden codewords, are the rows of each scheme's own table.
#include "encodation/AsciiEncodation.h"
#include "encodation/Base256Encodation.h"
#include "encodation/C40Encodation.h"
#include "encodation/DataMatrixEncoder.h"
#include "encodation/TextEncodation.h"
#include "encodation/X12Encodation.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"
#include "tests/support/ReadBack.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace svx::test {
namespace {

// Draws random messages from fixed alphabets, encodes them, and compares what the rendered symbol
// reads back as with the message that went in. schemeTrips builds its rows before the tests run,
// using makeScheme to keep just the messages a scheme accepts, and each SchemeRoundTrip case then
// encodes its message again with a fresh scheme. A further test mixes alphabets within one message
// and tries it on each scheme and on renderMessage. SelectedSchemeRoundTrip goes through
// DataMatrixEncoder and also pins the first codeword. The order of the enumerators matters,
// because schemeName uses them as array indexes.
enum class Scheme { ascii, base256, c40, text, x12 };

std::unique_ptr<EncodationScheme> makeScheme(Scheme scheme) {
    switch (scheme) {
    case Scheme::ascii:
        return std::make_unique<AsciiEncodation>();
    case Scheme::base256:
        return std::make_unique<Base256Encodation>();
    case Scheme::c40:
        return std::make_unique<C40Encodation>();
    case Scheme::text:
        return std::make_unique<TextEncodation>();
    case Scheme::x12:
        // X12 leaves the switch for the return below, so the function ends in a return without a
        // default label that would hide an enumerator added later.
        break;
    }
    return std::make_unique<X12Encodation>();
}

const char* schemeName(Scheme scheme) {
    // Must stay in the order of the enumerators: Scheme::text has the value 3 and so picks the
    // fourth name.
    constexpr const char* names[] = {"ascii", "base256", "c40", "text", "x12"};
    return names[static_cast<int>(scheme)];
}

// The bytes a random message draws from; an empty set means every byte 0-255.
struct Alphabet {
    const char* name;
    // A view and not a copy, so the characters must outlive the Alphabet; the constants below view
    // string literals, which last for the whole run.
    std::string_view bytes;
};

constexpr Alphabet upperCase{"upperDigitsSpace", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "};
constexpr Alphabet lowerCase{"lowerDigitsSpace", "abcdefghijklmnopqrstuvwxyz0123456789 "};
// The 40 characters of the X12 set: three separators, the space, ten digits and 26 letters.
constexpr Alphabet x12Set{"x12Set", "\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
// One byte in four costs two values in C40 and one in X12.
constexpr Alphabet x12Segments{"x12Segments", "\r*>\r*>\r*>\r*> 0123456789ABCDEFGHIJKLMNOPQRSTUVW"};
constexpr Alphabet digits{"digits", "0123456789"};
constexpr Alphabet printable{"printable",
                             " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                             "abcdefghijklmnopqrstuvwxyz{|}~"};
constexpr Alphabet binary{"binary", ""};

std::vector<std::uint8_t> randomMessage(const Alphabet& alphabet, std::size_t length,
                                        std::uint32_t seed) {
    // The generator is local and seeded by the caller, so one seed gives the same message at each
    // call and a failing case can be repeated.
    std::mt19937 random(seed);
    const std::size_t choices = alphabet.bytes.empty() ? 256 : alphabet.bytes.size();
    // Both ends of the distribution are included, hence the minus one: ten digits give indexes 0
    // to 9, and the empty set gives 0 to 255, which serve directly as bytes.
    std::uniform_int_distribution<std::size_t> pick(0, choices - 1);
    std::vector<std::uint8_t> out(length);
    for (auto& b : out) {
        const std::size_t i = pick(random);
        b = alphabet.bytes.empty() ? static_cast<std::uint8_t>(i)
                                   : static_cast<std::uint8_t>(alphabet.bytes[i]);
    }
    return out;
}

// One parameter row. It holds the message itself and not its seed, so the test encodes exactly the
// bytes that passed the check in schemeTrips.
struct SchemeTrip {
    std::string name;
    Scheme scheme;
    std::vector<std::uint8_t> message;
    friend void PrintTo(const SchemeTrip& c, std::ostream* os) { *os << c.name; }
};

// A long prefix of one random message that the scheme still encodes: whether a prefix fits
// grows almost monotonically with its length, so a bisection lands at or next to the longest.
std::vector<std::uint8_t> longestEncodable(EncodationScheme& scheme, const Alphabet& alphabet,
                                           std::uint32_t seed) {
    // Longer than the 3116 digits that the largest Data Matrix symbol can hold, so the pool does
    // not run out before the symbol does.
    const std::vector<std::uint8_t> pool = randomMessage(alphabet, 3200, seed);
    const auto fits = [&](std::size_t length) {
        // The same scheme object serves each trial, so the answer must come from isEncoded
        // straight after its own encode call.
        scheme.encode(MessageBytes(pool.data(), length));
        return scheme.isEncoded();
    };
    std::size_t low = 1; // fits
    // One past the pool, so that the whole pool remains a possible answer. This length is never
    // tried itself, because the middle is always below high.
    std::size_t high = pool.size() + 1;
    // Each pass tries a length strictly between the bounds and moves one of them there. From 1 and
    // 3201 the first trial is 1601; if it fits, the next is 2401. The loop ends when the bounds
    // are neighbours.
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(low)};
}

class SchemeRoundTrip : public ::testing::TestWithParam<SchemeTrip> {};

TEST_P(SchemeRoundTrip, ReaderReturnsTheMessage) {
    const SchemeTrip& c = GetParam();
    const auto scheme = makeScheme(c.scheme);
    scheme->encode(c.message);
    // Stops the case here on a declined message, because rendering needs codewords and a size
    // index that belong to an encoded one.
    ASSERT_TRUE(scheme->isEncoded());
    expectReadBack(renderCodewords(scheme->codewords(), scheme->getSizeIndex()), c.message);
}

std::vector<SchemeTrip> schemeTrips() {
    struct Combination {
        Scheme scheme;
        Alphabet alphabet;
    };
    const Combination combinations[] = {
        {Scheme::ascii, digits},   {Scheme::ascii, printable},   {Scheme::ascii, binary},
        {Scheme::base256, binary}, {Scheme::base256, upperCase}, {Scheme::c40, upperCase},
        {Scheme::c40, printable},  {Scheme::c40, binary},        {Scheme::text, lowerCase},
        {Scheme::text, printable}, {Scheme::text, binary},       {Scheme::x12, x12Set},
    };
    // Lengths 3 to 11 meet every end-of-data case; the longer ones spread over the sizes.
    const std::size_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 23, 40, 97, 250, 600};
    std::vector<SchemeTrip> trips;
    // Raised for each message drawn, including those then left out, so no two rows share a seed
    // and dropping one row does not change the bytes of the later ones.
    std::uint32_t seed = 1;
    for (const Combination& k : combinations) {
        // Gives row names such as "c40_printable_40" or "x12_x12Set_longest", which tell the
        // scheme, alphabet and length of a failing case.
        const std::string stem = std::string(schemeName(k.scheme)) + "_" + k.alphabet.name + "_";
        const auto scheme = makeScheme(k.scheme);
        // Short messages that the scheme declines (too few values) are left out.
        for (const std::size_t length : lengths) {
            // Not const, so that it can be moved into the row once the scheme has accepted it.
            std::vector<std::uint8_t> message = randomMessage(k.alphabet, length, ++seed);
            scheme->encode(message);
            if (scheme->isEncoded()) {
                trips.push_back({stem + std::to_string(length), k.scheme, std::move(message)});
            }
        }
        // Added without an isEncoded check at this point; the assertion in the test covers it. The
        // scheme object from the loop above is reused for the bisection.
        trips.push_back(
            {stem + "longest", k.scheme, longestEncodable(*scheme, k.alphabet, ++seed)});
    }
    return trips;
}

// schemeTrips runs while GoogleTest registers the cases, so the bisections are paid for at
// start-up, even when a filter selects other tests.
INSTANTIATE_TEST_SUITE_P(RandomMessages, SchemeRoundTrip, ::testing::ValuesIn(schemeTrips()),
                         CaseName{});

// Runs of 1 to 20 bytes, each run from one of the alphabets: messages that mix what each
// scheme is good at.
std::vector<std::uint8_t> mixedMessage(std::mt19937& random, std::size_t length) {
    const Alphabet* alphabets[] = {&upperCase, &lowerCase, &x12Set, &digits, &printable, &binary};
    std::uniform_int_distribution<std::size_t> pickAlphabet(0, std::size(alphabets) - 1);
    std::uniform_int_distribution<std::size_t> pickRun(1, 20);
    std::vector<std::uint8_t> out;
    while (out.size() < length) {
        // The last run is cut so that the message has exactly the wanted length: with 25 bytes
        // wanted and 20 written, a run of 17 becomes 5.
        const std::size_t run = std::min(pickRun(random), length - out.size());
        // Each run gets its own seed from the shared generator, so two runs from the same alphabet
        // do not repeat each other.
        const auto part = randomMessage(*alphabets[pickAlphabet(random)], run,
                                        static_cast<std::uint32_t>(random()));
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST(SchemeRoundTrip, EverySchemeAndTheWinnerReadBackOnMixedMessages) {
    // One generator feeds all 600 trials, so the message of a trial depends on the draws before
    // it. To repeat a single trial, keep the earlier mixedMessage calls.
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pickLength(1, 160);
    for (int trial = 0; trial < 600; ++trial) {
        const std::vector<std::uint8_t> message = mixedMessage(random, pickLength(random));
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(message.size()) +
                     " bytes");
        for (const Scheme kind :
             {Scheme::ascii, Scheme::base256, Scheme::c40, Scheme::text, Scheme::x12}) {
            const auto scheme = makeScheme(kind);
            scheme->encode(message);
            // Declining is a valid outcome here, for instance X12 with a lower-case letter in the
            // message, so it is skipped and not reported as a failure.
            if (!scheme->isEncoded()) {
                continue;
            }
            SCOPED_TRACE(schemeName(kind));
            expectReadBack(renderCodewords(scheme->codewords(), scheme->getSizeIndex()), message);
        }
        // Starts from the message and not from codewords, outside the loop, so it is checked
        // however many schemes declined.
        expectReadBack(renderMessage(message), message);
    }
}

// One message that a known scheme should win. The alphabet and length are chosen per row, while
// the seed is the same for all of them.
struct WinnerTrip {
    const char* name;
    Alphabet alphabet;
    std::size_t length;
    int firstCodeword; // the winner's latch; for ASCII its first data codeword is a digit pair
    friend void PrintTo(const WinnerTrip& c, std::ostream* os) { *os << c.name; }
};

class SelectedSchemeRoundTrip : public ::testing::TestWithParam<WinnerTrip> {};

TEST_P(SelectedSchemeRoundTrip, PicksTheExpectedSchemeAndReadsBack) {
    const WinnerTrip& c = GetParam();
    const std::vector<std::uint8_t> message = randomMessage(c.alphabet, c.length, 12345);
    CodewordBuffer codewords;
    std::int32_t size = -1;
    DataMatrixEncoder{}.encode(message, codewords, size);
    // Guards the reads of codewords[0] below.
    ASSERT_FALSE(codewords.empty());
    // Zero marks ASCII, which has no latch to compare. ASCII writes two digits as 130 plus their
    // value, so "00" gives 130, "42" gives 172 and "99" gives 229.
    if (c.firstCodeword == 0) {
        EXPECT_GE(codewords[0], 130) << "a digit pair";
        EXPECT_LE(codewords[0], 229) << "a digit pair";
    } else {
        EXPECT_EQ(codewords[0], c.firstCodeword);
    }
    expectReadBack(renderMessage(message), message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(RandomMessages, SelectedSchemeRoundTrip, ::testing::Values(
    WinnerTrip{"digitsInAscii", digits, 600, 0},
    WinnerTrip{"mostDigitsInAscii", digits, 3000, 0},
    WinnerTrip{"bytesInBase256", binary, 1000, 231},
    WinnerTrip{"mostBytesInBase256", binary, 1555, 231},
    WinnerTrip{"upperCaseInC40", upperCase, 900, 230},
    WinnerTrip{"lowerCaseInText", lowerCase, 900, 239},
    WinnerTrip{"x12WithCarriageReturnsInX12", x12Segments, 900, 238},
    WinnerTrip{"mostX12InX12", x12Set, 2335, 238}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
