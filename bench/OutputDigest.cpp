// SPDX-License-Identifier: Apache-2.0
// The digest corpus: the benchmark's messages plus thousands of random ones in alphabets that
// favour each encodation scheme, each generated at several geometries in all three dialects.
#include "bench/OutputDigest.h"

#include "bench/MessageCatalog.h"
#include "host/DialectParams.h"
#include "host/Encoder.h"

#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace svx::bench {

namespace {

class Fnv1a {
public:
    void add(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t byte : bytes) {
            value = (value ^ byte) * 0x100000001B3ull;
        }
    }
    void add(std::int64_t number) {
        for (int i = 0; i < 8; ++i) {
            value = (value ^ static_cast<std::uint8_t>(number >> (8 * i))) * 0x100000001B3ull;
        }
    }
    std::uint64_t get() const { return value; }

private:
    std::uint64_t value = 0xCBF29CE484222325ull;
};

// xorshift64*, seeded once: the corpus is the same on every run.
std::uint64_t nextRandom(std::uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

struct Family {
    std::string_view name;
    std::string_view alphabet; // empty: any byte
};

// Alphabets that make each scheme win somewhere, and mixtures that make them compete.
constexpr Family families[] = {
    {"digits", "0123456789"},
    {"c40", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "},
    {"text", "abcdefghijklmnopqrstuvwxyz0123456789 "},
    {"x12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r"},
    {"printable",
     " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmn"
     "opqrstuvwxyz{|}~"},
    {"mixed", "AAAAAAAAaaaa0000000000\r*> \x80\xE9\xFF\x01"},
    {"bytes", ""},
};

// Geometries (resolution, width, height, module width), some too small on purpose, some with
// modules too wide to pack as bits.
constexpr host::SymbolGeometry geometries[] = {
    {1.0, 0.0, 0.0, 1.0},     {1.0, 0.0, 0.0, 2.0},  {1.0, 0.0, 0.0, 3.0},
    {1.0, 0.0, 0.0, 5.0},     {1.0, 0.0, 0.0, 33.0}, {300.0, 0.5, 0.4, 0.01},
    {1.0, 150.0, 151.0, 1.0}, {1.0, 20.0, 0.0, 1.0}, {1.0, 0.0, 0.0, 0.4},
};

// Module sizes the geometries above leave out, whose eight modules paint as whole words on a
// 64-bit processor (and 4 on a 32-bit one too). Digested apart, so that the fingerprint over
// the geometries above stays comparable with those taken before these were added.
constexpr host::SymbolGeometry wholeByteGeometries[] = {
    {1.0, 0.0, 0.0, 4.0},
    {1.0, 0.0, 0.0, 8.0},
};

// Module sizes from 1 to 40 that reach every way of widening modules on either processor and
// the rectangles, in the default margins (the symbol starts m % 8 bits into a byte) and, for
// some, in a fixed width that centres each symbol size at another bit.
constexpr host::SymbolGeometry pathGeometries[] = {
    {1.0, 0.0, 0.0, 1.0},     {1.0, 161.0, 0.0, 1.0},   {1.0, 0.0, 0.0, 2.0},
    {1.0, 0.0, 0.0, 3.0},     {1.0, 451.0, 0.0, 3.0},   {1.0, 0.0, 0.0, 4.0},
    {1.0, 611.0, 0.0, 4.0},   {1.0, 0.0, 0.0, 5.0},     {1.0, 0.0, 0.0, 6.0},
    {1.0, 0.0, 0.0, 7.0},     {1.0, 0.0, 0.0, 8.0},     {1.0, 1213.0, 0.0, 8.0},
    {1.0, 0.0, 0.0, 9.0},     {1.0, 0.0, 0.0, 12.0},    {1.0, 0.0, 0.0, 13.0},
    {1.0, 1911.0, 0.0, 13.0}, {1.0, 0.0, 0.0, 16.0},    {1.0, 0.0, 0.0, 17.0},
    {1.0, 0.0, 0.0, 23.0},    {1.0, 3371.0, 0.0, 23.0}, {1.0, 0.0, 0.0, 32.0},
    {1.0, 0.0, 0.0, 40.0},
};

// The parameter lists of the geometries in all three dialects; dialect 0 takes whole pixels
// per module, so it skips a geometry that has none.
std::vector<host::ParamListBuilder> paramListsOf(std::span<const host::SymbolGeometry> list) {
    std::vector<host::ParamListBuilder> paramLists;
    for (int dialect = 0; dialect < 3; ++dialect) {
        for (const auto& geometry : list) {
            if (dialect == 0 && geometry.moduleWidth != static_cast<int>(geometry.moduleWidth)) {
                continue;
            }
            paramLists.push_back(host::buildDialectParams(dialect, geometry));
        }
    }
    return paramLists;
}

// Every message of the corpus, each once, in a fixed order: the benchmark's, then each
// family's random ones.
template <class Visit>
void forEachMessage(Visit&& visit) {
    for (const auto& list : {MessageCatalog::classes(), MessageCatalog::lengthSweep()}) {
        for (const auto& message : list) {
            visit(std::string_view("catalog"), std::span<const std::uint8_t>(message.bytes));
        }
    }
    std::uint64_t state = 0x5DEECE66Dull;
    for (const Family& family : families) {
        for (int i = 0; i < 400; ++i) {
            // Mostly short messages, some up to and beyond the largest symbol's capacity.
            const std::uint64_t pick = nextRandom(state);
            const std::size_t length = pick % 4 == 0 ? pick % 3200 : pick % 120;
            std::vector<std::uint8_t> message(length);
            for (auto& byte : message) {
                const std::uint64_t r = nextRandom(state);
                byte = family.alphabet.empty()
                           ? static_cast<std::uint8_t>(r >> 56)
                           : static_cast<std::uint8_t>(family.alphabet[r % family.alphabet.size()]);
            }
            visit(family.name, std::span<const std::uint8_t>(message));
        }
    }
}

} // namespace

std::string OutputDigest::text(const SVXInterfaceTable& table) {
    std::ostringstream out;
    const host::Encoder encoder(table);
    const std::vector<host::ParamListBuilder> paramLists = paramListsOf(geometries);
    const std::vector<host::ParamListBuilder> wholeByteLists = paramListsOf(wholeByteGeometries);
    std::vector<host::ParamListBuilder> pathLists;
    for (const auto& geometry : pathGeometries) {
        pathLists.push_back(host::buildDialectParams(1, geometry));
    }

    auto generateAll = [&](const std::vector<host::ParamListBuilder>& lists,
                           std::span<const std::uint8_t> message, Fnv1a& digest) {
        for (const auto& params : lists) {
            const host::GenerateResult result = encoder.generate(params.records(), message);
            digest.add(result.code);
            if (result.image) {
                digest.add(result.image->width());
                digest.add(result.image->height());
                digest.add(
                    {result.image->data(), static_cast<std::size_t>(result.image->byteCount())});
            }
        }
    };

    char line[128];
    Fnv1a overall;
    Fnv1a group;
    std::string_view groupName;
    std::size_t generations = 0;
    auto endGroup = [&] {
        std::snprintf(line, sizeof line, "%-10s %016llx\n", std::string(groupName).c_str(),
                      static_cast<unsigned long long>(group.get()));
        out << line;
        overall.add(static_cast<std::int64_t>(group.get()));
        group = {};
    };
    Fnv1a wholeBytes;
    std::size_t wholeByteGenerations = 0;
    Fnv1a paths;
    std::size_t pathGenerations = 0;
    std::size_t messageCount = 0;
    forEachMessage([&](std::string_view name, std::span<const std::uint8_t> message) {
        if (name != groupName) {
            if (!groupName.empty()) {
                endGroup();
            }
            groupName = name;
        }
        generateAll(paramLists, message, group);
        generations += paramLists.size();
        generateAll(wholeByteLists, message, wholeBytes);
        wholeByteGenerations += wholeByteLists.size();
        // Every fourth message is enough for every symbol size at every geometry.
        if (messageCount++ % 4 == 0) {
            generateAll(pathLists, message, paths);
            pathGenerations += pathLists.size();
        }
    });
    endGroup();
    std::snprintf(line, sizeof line, "%-10s %016llx over %zu generations\n", "all",
                  static_cast<unsigned long long>(overall.get()), generations);
    out << line;
    std::snprintf(line, sizeof line, "%-10s %016llx over %zu generations at 4 and 8 px\n",
                  "wholebyte", static_cast<unsigned long long>(wholeBytes.get()),
                  wholeByteGenerations);
    out << line;
    std::snprintf(line, sizeof line, "%-10s %016llx over %zu generations at 1 to 40 px\n", "paths",
                  static_cast<unsigned long long>(paths.get()), pathGenerations);
    out << line;
    return out.str();
}

} // namespace svx::bench
