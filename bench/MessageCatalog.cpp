// SPDX-License-Identifier: Apache-2.0
// Benchmark messages from a small self-contained generator, so every run and every machine
// times exactly the same bytes.
#include "bench/MessageCatalog.h"

#include <string_view>

namespace svx::bench {

namespace {

// splitmix64: tiny, well mixed and defined bit for bit, unlike the standard distributions.
class MessageRandom {
public:
    explicit MessageRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

constexpr std::uint64_t messageSeed = 20261222;

constexpr std::string_view alphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view digits = "0123456789";
constexpr std::string_view upperDigitsSpace = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr std::string_view lowerText = "abcdefghijklmnopqrstuvwxyz ";
constexpr std::string_view upperText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

// Each message gets its own stream, seeded from the common seed and its position, so adding
// a class never changes the bytes of another.
std::vector<std::uint8_t> drawFrom(std::string_view alphabet, std::size_t length,
                                   std::uint64_t stream) {
    MessageRandom random(messageSeed * 1000003u + stream);
    std::vector<std::uint8_t> bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(alphabet[random.next() % alphabet.size()]);
    }
    return bytes;
}

std::vector<std::uint8_t> randomBytes(std::size_t length, std::uint64_t stream) {
    MessageRandom random(messageSeed * 1000003u + stream);
    std::vector<std::uint8_t> bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random.next() >> 56);
    }
    return bytes;
}

} // namespace

std::vector<BenchMessage> MessageCatalog::classes() {
    return {
        {"10 alphanumerics", drawFrom(alphanumerics, 10, 1)},
        {"30 digits", drawFrom(digits, 30, 2)},
        {"100 upper, digits, space", drawFrom(upperDigitsSpace, 100, 3)},
        {"200 lower-case text", drawFrom(lowerText, 200, 4)},
        {"500 random bytes", randomBytes(500, 5)},
        {"1500 upper-case text", drawFrom(upperText, 1500, 6)},
        {"1550 random bytes", randomBytes(1550, 7)},
        {"3000 digits", drawFrom(digits, 3000, 8)},
    };
}

std::vector<BenchMessage> MessageCatalog::moduleSweep() {
    std::vector<BenchMessage> picked;
    for (auto& message : classes()) {
        if (message.name == "10 alphanumerics" || message.name == "200 lower-case text" ||
            message.name == "1550 random bytes") {
            picked.push_back(std::move(message));
        }
    }
    return picked;
}

std::vector<BenchMessage> MessageCatalog::lengthSweep() {
    std::vector<BenchMessage> sweep;
    for (std::size_t length : {10, 20, 50, 100, 200, 400, 700, 1000, 1300, 1555}) {
        sweep.push_back(
            {std::to_string(length) + " random bytes (sweep)", randomBytes(length, 100 + length)});
    }
    return sweep;
}

} // namespace svx::bench
