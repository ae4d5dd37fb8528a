// SPDX-License-Identifier: Apache-2.0
// Concurrent generations through one loaded plug-in: one encoder per thread on every core.
//
// This executable never builds the key tables itself and loads DataMatrix.svx afresh, so the
// threads' first generations, released together, are the tables' first use. Every image a
// thread gets must equal the one a single thread gets for the same request afterwards.
#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/Plugin.h"
#include "host/PluginLibrary.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace svx::test {
namespace {

struct Case {
    const char* name;
    int dialect;
    host::SymbolGeometry geometry;
    std::string message;
};

struct Outcome {
    std::int32_t code = -1;
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    bool operator==(const Outcome&) const = default;
};

std::string repeated(std::string_view unit, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

// Every dialect, every scheme's kind of message, and the failures that unwind mid-pipeline.
std::vector<Case> cases() {
    return {
        {"dialect0_digits", 0, {300.0, 0.0, 0.0, 2.0}, "1234567890"},
        {"dialect0_explicit_size", 0, {100.0, 1.0, 1.0, 3.0}, "HELLO WORLD"},
        {"dialect1_lower", 1, {300.0, 0.0, 0.0, 0.01}, "hello world, again"},
        {"dialect1_bytes", 1, {300.0, 0.0, 0.0, 0.004}, "\xc3\xa9t\xc3\xa9 \x80\xff\x01"},
        {"dialect2_x12", 2, {300.0, 0.0, 0.0, 0.004}, "ABC*>\r123 XYZ*>"},
        {"dialect2_long", 2, {300.0, 0.0, 0.0, 0.004}, repeated("Data Matrix 200 ", 40)},
        {"image_too_small", 1, {300.0, 0.02, 0.0, 0.01}, "HELLO WORLD"},
        {"message_too_big", 0, {300.0, 0.0, 0.0, 1.0}, repeated("7", 3118)},
        {"resolution_below_one", 1, {0.5, 0.0, 0.0, 2.0}, "A"},
    };
}

Outcome generate(const host::Encoder& encoder, const host::ParamListBuilder& params,
                 const std::string& message) {
    const host::GenerateResult result = encoder.generate(
        params.records(), {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
    Outcome o;
    o.code = result.code;
    if (result.image) {
        o.width = result.image->width();
        o.height = result.image->height();
        o.pixels.assign(result.image->data(), result.image->data() + result.image->byteCount());
    }
    return o;
}

// Per thread, under ThreadSanitizer too, where the whole run still takes seconds.
constexpr int generationsPerThread = 3000;

TEST(ConcurrentGeneration, EveryThreadGetsTheImagesOfASingleThread) {
    host::PluginLibrary library(SVX_PLUGIN_PATH);
    const SVXInterfaceTable& table = library.table();
    const host::Plugin plugin(table);

    const std::vector<Case> all = cases();
    std::vector<host::ParamListBuilder> params;
    for (const Case& c : all) {
        params.push_back(host::buildDialectParams(c.dialect, c.geometry));
    }

    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    // Per thread: its first outcome of each case, and how many later ones differed from it.
    std::vector<std::vector<Outcome>> firsts(threads, std::vector<Outcome>(all.size()));
    std::vector<int> mismatches(threads, 0);
    std::latch start(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const host::Encoder encoder(table);
            start.arrive_and_wait();
            std::vector<bool> seen(all.size(), false);
            for (int i = 0; i < generationsPerThread; ++i) {
                const std::size_t k = (t + static_cast<unsigned>(i)) % all.size();
                Outcome o = generate(encoder, params[k], all[k].message);
                if (!seen[k]) {
                    firsts[t][k] = std::move(o);
                    seen[k] = true;
                } else if (!(o == firsts[t][k])) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }

    const host::Encoder encoder(table);
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Outcome reference = generate(encoder, params[k], all[k].message);
        for (unsigned t = 0; t < threads; ++t) {
            EXPECT_EQ(firsts[t][k].code, reference.code) << all[k].name << ", thread " << t;
            EXPECT_TRUE(firsts[t][k] == reference) << all[k].name << ", thread " << t;
        }
    }
    for (unsigned t = 0; t < threads; ++t) {
        EXPECT_EQ(mismatches[t], 0) << "thread " << t << " got differing images";
    }
    // The cases mean what their names say.
    EXPECT_EQ(generate(encoder, params[6], all[6].message).code, SVX_ERR_IMAGE_TOO_SMALL);
    EXPECT_EQ(generate(encoder, params[7], all[7].message).code, SVX_ERR_MESSAGE_TOO_BIG);
    EXPECT_EQ(generate(encoder, params[8], all[8].message).code, SVX_ERR_RESOLUTION);
    EXPECT_EQ(generate(encoder, params[0], all[0].message).code, SVX_OK);
}

} // namespace
} // namespace svx::test
