// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the parameter list and EncoderGenParams, on any records.
//
// Every answer is compared with an independent model of the rules: the first parameter of a
// name, its kind and value, the dialect, and each identifier's lookup in both kinds. The host's
// byte strings are overwritten and freed once the list is built, so that a parameter still
// pointing at them is caught.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/ParamsModel.h"
#include "params/EncoderGenParams.h"
#include "params/GenParamList.h"
#include "params/SVXGenParamException.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace svx::fuzz {
namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename Read>
void expectReason(Read read, std::int32_t reason, const char* what) {
    // Only SVXGenParamException is caught, so another exception type escapes and ends the run. The
    // last check is reached only when read returns normally.
    try {
        read();
    } catch (const SVXGenParamException& e) {
        check(e.reason == reason, what, "failed with another reason");
        return;
    }
    check(false, what, "did not fail");
}

void checkParam(const GenParamList& list, const ModelParam& p) {
    check(list.contains(p.name), p.name.c_str(), "not found by its name");
    const GenParam g = list.get(p.name);
    check(g.getName() == p.name, p.name.c_str(), "came back under another name");
    check(g.getType() == p.type, p.name.c_str(), "changed its type code");
    const GenParamRecord& r = g.getRecord();
    check(std::memcmp(r.name, p.name.data(), p.name.size()) == 0, "record name");
    // The comparison above covers just the name's own length and would accept a longer name; the
    // zero tail rules that out.
    for (std::size_t i = p.name.size(); i < sizeof r.name; ++i) {
        check(r.name[i] == 0, p.name.c_str(), "name field not zero after the name");
    }
    if (p.type == SVX_PARAM_INTEGER) {
        check(g.getInteger() == p.integer, p.name.c_str(), "integer value changed");
        check(g.getIntegerOr(12345) == p.integer, "getIntegerOr on an integer");
    } else {
        // Asking for the wrong kind must throw with reason 1, while the getIntegerOr form must
        // hand back its fallback instead.
        expectReason([&] { g.getInteger(); }, 1, "getInteger of another kind");
        check(g.getIntegerOr(12345) == 12345, "getIntegerOr of another kind");
    }
    if (p.type == SVX_PARAM_REAL) {
        check(sameBits(g.getReal(), p.real), p.name.c_str(), "real value changed");
        check(sameBits(g.getRealOr(-7.5), p.real), "getRealOr on a real");
    } else {
        expectReason([&] { g.getReal(); }, 1, "getReal of another kind");
        check(g.getRealOr(-7.5) == -7.5, "getRealOr of another kind");
    }
    if (p.type == SVX_PARAM_BYTES) {
        check(g.getBytes() == p.bytes, p.name.c_str(), "byte string changed");
        check(r.length == p.bytes.size(), "length of a byte string");
        // An empty string must come back with a null address, even if the host gave a real address
        // with length 0.
        check((r.value.bytes == nullptr) == p.bytes.empty(), "address of a byte string");
    } else {
        expectReason([&] { g.getBytes(); }, 1, "getBytes of another kind");
    }
}

void checkLookup(const Lookup& expected, auto read, const char* what) {
    try {
        const auto value = read();
        check(expected.kind == Lookup::value, what, "succeeded where it must fail");
        // value is declared const, so its type is const double; a test against plain double would
        // send reals to the integer branch.
        if constexpr (std::is_same_v<decltype(value), const double>) {
            check(sameBits(value, expected.real), what, "returned another real");
        } else {
            check(value == expected.integer, what, "returned another integer");
        }
    } catch (const SVXGenParamException& e) {
        check(expected.kind == Lookup::failure, what, "failed where it must not");
        check(e.reason == expected.reason, what, "failed with another reason");
    } catch (const EncoderGenParams::EGPInternalException&) {
        check(expected.kind == Lookup::unknownId, what, "called a known identifier unknown");
    }
}

} // namespace
} // namespace svx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace svx;
    using namespace svx::fuzz;
    FuzzInput in({data, size});
    FuzzRecords records = decodeRecords(in);
    // Must be built before the strings are wiped, since it copies their bytes.
    const ParamsModel model(records);

    // The optional lets the constructor run inside the try while the list stays usable after it.
    std::optional<GenParamList> list;
    try {
        list.emplace(records.data(), records.count());
    } catch (const SVXGenParamException& e) {
        check(!model.listBuilds() && e.reason == 1, "the list refused valid records");
        return 0;
    }
    check(model.listBuilds(), "the list took a byte string with a length and no address");
    // Duplicates count too: a second record of a name is stored although lookups by name don't
    // reach it.
    check(list->size() == records.count(), "the list lost or added records");

    // Nothing may refer to the host's bytes from here on.
    for (std::size_t i = 0; i < records.records.size(); ++i) {
        const SVXGenParamRecord& r = records.records[i];
        if (r.type == SVX_PARAM_BYTES && r.value.bytes != nullptr) {
            // With the bytes overwritten first, a kept pointer is likely to show a wrong value
            // even where a read of freed memory goes unnoticed.
            std::memset(const_cast<std::uint8_t*>(r.value.bytes), 0x5A, r.length);
        }
    }
    records.strings.clear();

    const GenParamList copy = *list;
    for (const ModelParam& p : model.params()) {
        // Compares addresses, so p must be a reference into the model's own list. Of two "Width"
        // records only the first is checked, as get can't return the second.
        if (model.first(p.name) == &p) {
            checkParam(*list, p);
            checkParam(copy, p);
        }
    }
    // The fuzz input may itself contain this name, so its absence is tested only when the model
    // agrees.
    if (!model.first("NoSuchName")) {
        check(!list->contains("NoSuchName"), "contains a name that no record has");
        expectReason([&] { list->get("NoSuchName"); }, 2, "get of an absent name");
    }

    std::optional<EncoderGenParams> reader;
    try {
        reader.emplace(*list);
    } catch (const SVXGenParamException& e) {
        check(model.dialect() == -1 && e.reason == 1, "the reader refused a valid list");
        return 0;
    }
    check(model.dialect() != -1, "the reader took a \"Type\" that is not a byte string");
    check(reader->getDialect() == model.dialect(), "detected another dialect");
    // Goes past both ends of the valid range 0 to 10, and asks for both kinds each time, so
    // unknown identifiers and wrong kinds are covered as well.
    for (std::int32_t id = -2; id <= 12; ++id) {
        const auto gid = static_cast<GenParamId>(id);
        checkLookup(
            model.getReal(id), [&] { return reader->getReal(gid); }, "getReal");
        checkLookup(
            model.getInteger(id), [&] { return reader->getInteger(gid); }, "getInteger");
    }

    // A name constructor keeps at most 255 characters.
    const std::span<const std::uint8_t> rest = in.remaining();
    // The name stops at the first zero byte, or at the end of the input if there is none; 300
    // characters are cut to 255, shorter names stay whole.
    const auto end = std::find(rest.begin(), rest.end(), 0);
    const std::string name(rest.begin(), end);
    const std::string kept = name.substr(0, 255);
    check(GenParam(name, 3.0).getName() == kept, "a long name is not cut at 255");
    return 0;
}
