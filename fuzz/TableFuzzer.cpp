// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the exported table end to end, as a host drives it, on any request.
//
// Input: a flags byte; a four-character code (flag 0x02); five string-buffer capacities (0x08);
// the parameter records (FuzzRecords.h); the rest is the message. Every call must return a
// documented code, and generate exactly the code that an independent model of the rules
// predicts. A success must describe its block truthfully and paint a whole symbol: uniform
// modules, the finder and clock patterns, and light pixels everywhere else. A failure must
// leave the host's record as it was.
//
// Image size: the plug-in accepts any image whose byte count fits 32 bits, up to 2 GiB, which
// is legitimate but would make a fuzzer crawl. So the harness asks for no success larger than
// maxImageBytes, as the model foresees it; requests the plug-in must refuse are always sent,
// however large, and the stage's malloc limit turns any attempt to allocate them into a crash.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/GenerationModel.h"
#include "fuzz/ParamsModel.h"
#include "svx/svx_interface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace svx::fuzz {
namespace {

enum Flags : std::uint8_t {
    createThePlugin = 0x01,
    rawFourCC = 0x02,
    generateTwice = 0x04,
    stringSlots = 0x08,
    nullArguments = 0x10,
    nullEmptyMessage = 0x20,
    replaceThePlugin = 0x40,
};

bool documented(std::int32_t rc) {
    constexpr std::int32_t codes[] = {0, 1, 7, 8, 9, 10, 15, 17, 18, 19, 23};
    return std::find(std::begin(codes), std::end(codes), rc) != std::end(codes);
}

constexpr std::string_view softwareName = "vnd.tolva.swname:TLVX_DataMatrix_BC";
constexpr std::string_view encoderName = "DataMatrix Barcode Encoder";
constexpr std::string_view encoderVersion = "1.0.0.0";
constexpr std::string_view pluginDescription = "DataMatrix Barcode Symbology plug-in";
constexpr std::string_view pluginVersion = "7.0.0.0";

// capacity 0xFF stands for no buffer at all: the host asks for the length.
void checkString(SVXGetStringFn slot, std::string_view expected, std::uint8_t capacity,
                 bool answerable) {
    constexpr std::uint8_t untouched = 0xAB;
    const bool noBuffer = capacity == 0xFF;
    const std::size_t size = noBuffer ? 0 : capacity;
    const auto buffer = std::make_unique<char[]>(size + 1);
    std::memset(buffer.get(), untouched, size + 1);
    std::uint32_t length = 0xFFFFFFFFu;
    const std::int32_t rc =
        slot(noBuffer ? nullptr : buffer.get(), static_cast<std::uint32_t>(size), &length);
    check(documented(rc), "a string slot returned an undocumented code");
    if (!answerable) {
        return;
    }
    check(rc == SVX_OK, "a string slot failed");
    if (noBuffer) {
        check(length == expected.size() + 1, "the length asked for without a buffer");
        return;
    }
    if (size == 0) {
        check(static_cast<std::uint8_t>(buffer[0]) == untouched, "wrote into a 0-byte buffer");
        return;
    }
    const std::size_t k = std::min(expected.size(), size - 1);
    check(std::memcmp(buffer.get(), expected.data(), k) == 0 && buffer[k] == '\0',
          "the string copied out");
    for (std::size_t i = k + 1; i <= size; ++i) {
        check(static_cast<std::uint8_t>(buffer[i]) == untouched, "wrote past the string");
    }
    check(length == k + 1, "the length reported with a buffer");
}

SVXImageRecord sentinelRecord() {
    SVXImageRecord r;
    std::memset(&r, 0xCD, sizeof r);
    return r;
}

bool unchanged(const SVXImageRecord& r) {
    const SVXImageRecord s = sentinelRecord();
    return std::memcmp(&r, &s, sizeof r) == 0;
}

void nullArgumentCalls(const SVXInterfaceTable& t, SVXEncoder* encoder, const FuzzRecords& records,
                       const SVXMessageRecord& message) {
    SVXImageRecord result = sentinelRecord();
    const auto refused = [&](std::int32_t rc, const char* what) {
        check(documented(rc) && rc != SVX_OK, what, "was not refused with a documented code");
        check(unchanged(result), what, "changed the result record");
    };
    refused(t.generate(nullptr, records.data(), records.count(), &message, &result),
            "generate without an encoder");
    refused(t.generate(encoder, records.data(), records.count(), nullptr, &result),
            "generate without a message record");
    refused(t.generate(encoder, records.data(), records.count(), &message, nullptr),
            "generate without a result record");
    if (records.count() > 0) {
        refused(t.generate(encoder, nullptr, records.count(), &message, &result),
                "generate with a count and no records");
    }
    const SVXMessageRecord noBytes{nullptr, 5};
    refused(t.generate(encoder, records.data(), records.count(), &noBytes, &result),
            "generate with a length and no message bytes");
    check(documented(t.encoderNoOperation(nullptr)), "encoderNoOperation without an encoder");
    check(documented(t.freeResult(encoder, nullptr)), "freeResult without a record");
    SVXImageRecord empty{};
    check(t.freeResult(encoder, &empty) == SVX_OK, "freeResult of a record without data");
    check(documented(t.freeResult(nullptr, &empty)), "freeResult without an encoder");
    check(documented(t.createEncoder(nullptr, SVX_ENCODER_FOURCC, nullptr, nullptr)),
          "createEncoder without out parameters");
    check(t.destroyEncoder(nullptr, nullptr) == SVX_OK, "destroyEncoder of nothing");
}

void generation(const SVXInterfaceTable& t, SVXEncoder* encoder, const FuzzRecords& records,
                const SVXMessageRecord& message, const Expected& expected, bool twice) {
    if (expected.success() && expected.bytes > maxImageBytes) {
        return;
    }
    SVXImageRecord result = sentinelRecord();
    const std::int32_t rc = t.generate(encoder, records.data(), records.count(), &message, &result);
    check(documented(rc), "generate returned an undocumented code");
    if (std::find(expected.codes.begin(), expected.codes.end(), rc) == expected.codes.end()) {
        std::fprintf(stderr, "generate returned %d, expected %d\n", rc, expected.codes.front());
        check(false, "generate returned another code than the rules give");
    }
    if (rc != SVX_OK) {
        check(unchanged(result), "a failed generate changed the result record");
        return;
    }
    checkImage(result, expected);
    if (twice) {
        SVXImageRecord again = sentinelRecord();
        check(t.generate(encoder, records.data(), records.count(), &message, &again) == SVX_OK,
              "the same request failed the second time");
        check(again.byteCount == result.byteCount && again.data != result.data &&
                  std::memcmp(again.data, result.data, static_cast<std::size_t>(again.byteCount)) ==
                      0,
              "the same request gave another image");
        check(t.freeResult(encoder, &again) == SVX_OK, "freeResult");
    }
    check(t.freeResult(encoder, &result) == SVX_OK, "freeResult");
}

} // namespace
} // namespace svx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace svx;
    using namespace svx::fuzz;
    FuzzInput in({data, size});
    const std::uint8_t flags = in.byte();
    const std::uint32_t fourCC = flags & rawFourCC ? in.raw<std::uint32_t>() : SVX_ENCODER_FOURCC;
    std::uint8_t capacities[5] = {};
    if (flags & stringSlots) {
        for (std::uint8_t& c : capacities) {
            c = in.byte();
        }
    }
    const FuzzRecords records = decodeRecords(in);
    const std::span<const std::uint8_t> rest = in.remaining();
    // The message in a block of exactly its length, so that a read past it is seen.
    const auto messageBytes = std::make_unique<std::uint8_t[]>(rest.size());
    std::copy(rest.begin(), rest.end(), messageBytes.get());
    const bool nullMessage = rest.empty() && (flags & nullEmptyMessage);
    const SVXMessageRecord message{nullMessage ? nullptr : messageBytes.get(),
                                   static_cast<std::uint32_t>(rest.size())};

    SVXInterfaceTable table;
    std::memset(&table, 0, sizeof table);
    check(GetQuorvinSVXInterface(0x6FFF, nullptr, &table) == 0, "took another version");
    check(table.generate == nullptr, "filled the table for another version");
    check(GetQuorvinSVXInterface(SVX_INTERFACE_VERSION, nullptr, &table) == 1, "the version");
    const SVXInterfaceTable& t = table;

    int hostHandle = 0;
    const bool plugin = flags & createThePlugin;
    if (plugin) {
        check(t.createPlugin(&hostHandle) == SVX_OK, "createPlugin");
        if (flags & replaceThePlugin) {
            check(t.createPlugin(&hostHandle) == SVX_OK, "a second createPlugin");
        }
    }
    check(t.noOperation() == SVX_OK, "noOperation");
    if (flags & stringSlots) {
        checkString(t.getSoftwareName, softwareName, capacities[0], true);
        checkString(t.getEncoderName, encoderName, capacities[1], plugin);
        checkString(t.getEncoderVersion, encoderVersion, capacities[2], plugin);
        checkString(t.getPluginDescription, pluginDescription, capacities[3], plugin);
        checkString(t.getPluginVersion, pluginVersion, capacities[4], plugin);
    }

    auto* const encoderSentinel = reinterpret_cast<SVXEncoder*>(&hostHandle);
    auto* const companionSentinel = reinterpret_cast<SVXCompanion*>(&hostHandle);
    SVXEncoder* encoder = encoderSentinel;
    SVXCompanion* companion = companionSentinel;
    const std::int32_t created = t.createEncoder(&hostHandle, fourCC, &encoder, &companion);
    if (fourCC != SVX_ENCODER_FOURCC) {
        check(created == SVX_ERR_PARAMETER, "createEncoder took another four-character code");
        check(encoder == encoderSentinel && companion == companionSentinel,
              "a refused createEncoder touched its out parameters");
    } else {
        check(created == SVX_OK && encoder != nullptr && companion != nullptr &&
                  encoder != encoderSentinel && companion != companionSentinel,
              "createEncoder");
        check(t.encoderNoOperation(encoder) == SVX_OK, "encoderNoOperation");
        const ParamsModel model(records);
        const Expected expected = predict(model, MessageBytes(messageBytes.get(), rest.size()));
        generation(t, encoder, records, message, expected, flags & generateTwice);
        if (flags & nullArguments) {
            nullArgumentCalls(t, encoder, records, message);
        }
        check(t.destroyEncoder(encoder, companion) == SVX_OK, "destroyEncoder");
    }
    check(t.destroyPlugin() == SVX_OK, "destroyPlugin");
    return 0;
}
