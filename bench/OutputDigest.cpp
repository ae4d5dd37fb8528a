// The digest corpus: the benchmark's messages plus thousands of random ones in alphabets that
// favour each encodation scheme, each generated at several geometries in all three dialects.
#include "bench/OutputDigest.h"

#include "bench/MessageCatalog.h"
#include "host/DialectParams.h"
#include "host/Encoder.h"

#include <cstdio>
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

} // namespace

void OutputDigest::print(const PluginSession& session, std::ostream& out) {
    const host::Encoder encoder(session.table());
    std::vector<host::ParamListBuilder> paramLists;
    for (int dialect = 0; dialect < 3; ++dialect) {
        for (const auto& geometry : geometries) {
            if (dialect == 0) {
                // Dialect 0 takes whole pixels per module; skip the geometry that has none.
                if (geometry.moduleWidth != static_cast<int>(geometry.moduleWidth)) {
                    continue;
                }
            }
            paramLists.push_back(host::buildDialectParams(dialect, geometry));
        }
    }

    Fnv1a overall;
    std::size_t generations = 0;
    auto generateAll = [&](std::span<const std::uint8_t> message, Fnv1a& digest) {
        for (const auto& params : paramLists) {
            const host::GenerateResult result = encoder.generate(params.records(), message);
            digest.add(result.code);
            if (result.image) {
                digest.add(result.image->width());
                digest.add(result.image->height());
                digest.add(
                    {result.image->data(), static_cast<std::size_t>(result.image->byteCount())});
            }
            ++generations;
        }
    };

    Fnv1a catalog;
    for (const auto& list : {MessageCatalog::classes(), MessageCatalog::lengthSweep()}) {
        for (const auto& message : list) {
            generateAll(message.bytes, catalog);
        }
    }
    char line[128];
    std::snprintf(line, sizeof line, "%-10s %016llx\n", "catalog",
                  static_cast<unsigned long long>(catalog.get()));
    out << line;
    overall.add(static_cast<std::int64_t>(catalog.get()));

    std::uint64_t state = 0x5DEECE66Dull;
    for (const Family& family : families) {
        Fnv1a digest;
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
            generateAll(message, digest);
        }
        std::snprintf(line, sizeof line, "%-10s %016llx\n", std::string(family.name).c_str(),
                      static_cast<unsigned long long>(digest.get()));
        out << line;
        overall.add(static_cast<std::int64_t>(digest.get()));
    }
    std::snprintf(line, sizeof line, "%-10s %016llx over %zu generations\n", "all",
                  static_cast<unsigned long long>(overall.get()), generations);
    out << line;
}

} // namespace svx::bench
