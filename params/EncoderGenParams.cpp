// SPDX-License-Identifier: Apache-2.0
// Dialect detection, lookups by identifier, and the three process-wide key tables.
#include "params/EncoderGenParams.h"

#include "params/GenParamNameSet.h"
#include "params/GenParamValue.h"
#include "params/SVXGenParamException.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

namespace svx {
namespace {

constexpr std::string_view dialect0Marker = "ScrivlaneData"; // exactly these 13 bytes
constexpr std::string_view typeName = "Type";
constexpr std::string_view columnCountName = "nCodeWordCol";
constexpr std::string_view rowCountName = "nCodeWordRow";
constexpr std::int32_t dialectCount = 3;

// Built on first use and released at unload. Read-only once built. At namespace scope, not
// local statics: a local static's thread-safe initialisation goes through the runtime's guard,
// which on Windows creates a kernel object that outlives the library and changes the thread's
// last error.
KeyTable keyTables[dialectCount];

KeyTable& tableOf(std::int32_t dialect) {
    return keyTables[dialect];
}

// Whether the tables are built, as the first construction's guard: a construction that finds
// them unbuilt builds them, one that finds them being built waits, and a build that throws
// sets them back to unbuilt, so that the next construction builds again. An atomic flag
// rather than a mutex, which on Windows may create a kernel object.
enum : int { unbuilt, building, built };
constinit std::atomic<int> keyTablesState{unbuilt};

void waitForOtherBuild() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
    std::this_thread::yield();
}

// The Bytes defaults: the characters of "" and "0", without a terminating zero.
constexpr std::span<const std::uint8_t> noBytes{};
constexpr std::uint8_t zeroDigit[] = {'0'};

constexpr std::int32_t required = KeyTableEntry::required;
constexpr std::int32_t optional = KeyTableEntry::optional;

void add(KeyTable& table, GenParamId id, GenParam defaultParam, std::int32_t hasDefault) {
    table.try_emplace(id, KeyTableEntry{std::move(defaultParam), hasDefault});
}

// Every name of the three tables, and those the dialect is detected by, each with its slot in
// a generation's copy of the records. Filled once with the tables; read-only after.
constinit GenParamNameSet keyNames;

// Every identifier's entry in each dialect's table (null when the table lacks it), filled once
// the tables are built: a lookup by identifier is then one read, not a search of the map.
// With each entry the slot of its name.
struct IndexedEntry {
    const KeyTableEntry* entry = nullptr;
    int slot = -1;
};
constexpr auto idCount = static_cast<std::size_t>(GenParamId::ErrorCorrectionLevel) + 1;
using EntryIndex = std::array<IndexedEntry, idCount>;
constinit std::array<EntryIndex, dialectCount> entryIndex{};

// An identifier's entry in the dialect's table; EGPInternalException for one the table lacks.
const IndexedEntry& indexedEntry(std::int32_t dialect, GenParamId id) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= idCount || entryIndex[static_cast<std::size_t>(dialect)][at].entry == nullptr) {
        throw EncoderGenParams::EGPInternalException{};
    }
    return entryIndex[static_cast<std::size_t>(dialect)][at];
}

// The slots of the names the dialect is detected by.
constinit int typeSlot = -1;
constinit int columnCountSlot = -1;
constinit int rowCountSlot = -1;

// A name's slot; a set too small for the tables' names is the plug-in's own fault.
int keySlot(std::string_view name) {
    const int slot = keyNames.add(name);
    if (slot < 0) {
        throw EncoderGenParams::EGPInternalException{};
    }
    return slot;
}

} // namespace

EncoderGenParams::EncoderGenParams(const GenParamList& list) {
    buildKeyTablesOnce();
    params.take(list, keyNames);
    detectDialect();
}

EncoderGenParams::EncoderGenParams(const GenParamRecord* records, std::uint32_t count) {
    buildKeyTablesOnce();
    params.take(records, count, keyNames);
    detectDialect();
}

// The entry is read in place rather than copied: the tables never change once built.
const GenParamRecord& EncoderGenParams::answering(GenParamId id, GenParamType kind) const {
    const IndexedEntry& indexed = indexedEntry(dialect, id);
    const KeyTableEntry& entry = *indexed.entry;
    if (entry.hasDefault == required) {
        const GenParamRecord* found = params.find(indexed.slot);
        if (found == nullptr) {
            throw SVXGenParamException(SVXGenParamException::noSuchName);
        }
        return *found;
    }
    if (entry.hasDefault == optional) {
        // A default of another kind fails whatever the list holds.
        const GenParamRecord& fallback = entry.defaultParam.getRecord();
        if (!holds(fallback, kind)) {
            throwWrongKind();
        }
        const GenParamRecord* found = params.find(indexed.slot);
        return found != nullptr && holds(*found, kind) ? *found : fallback;
    }
    throw EGPInternalException{};
}

const KeyTable& EncoderGenParams::keyTable(std::int32_t forDialect) {
    if (forDialect < 0 || forDialect >= dialectCount) {
        throw EGPInternalException{};
    }
    return tableOf(forDialect);
}

void EncoderGenParams::buildKeyTablesOnce() {
    if (keyTablesState.load(std::memory_order_acquire) == built) {
        return;
    }
    for (;;) {
        int state = unbuilt;
        if (keyTablesState.compare_exchange_strong(state, building, std::memory_order_acquire)) {
            break;
        }
        if (state == built) {
            return;
        }
        waitForOtherBuild();
    }
    try {
        buildKeyTable0();
        buildKeyTable1();
        buildKeyTable2();
        for (std::int32_t d = 0; d < dialectCount; ++d) {
            for (const auto& [id, entry] : tableOf(d)) {
                const auto at = static_cast<std::size_t>(id);
                if (at < idCount) {
                    entryIndex[static_cast<std::size_t>(d)][at] = {
                        &entry, keySlot(entry.defaultParam.nameView())};
                }
            }
        }
        typeSlot = keySlot(typeName);
        columnCountSlot = keySlot(columnCountName);
        rowCountSlot = keySlot(rowCountName);
    } catch (...) {
        keyTablesState.store(unbuilt, std::memory_order_release);
        throw;
    }
    keyTablesState.store(built, std::memory_order_release);
}

void EncoderGenParams::detectDialect() {
    if (const GenParamRecord* type = params.find(typeSlot)) {
        const std::span<const std::uint8_t> value = bytesOf(*type); // reason 1 if not Bytes
        if (value.size() == dialect0Marker.size() &&
            std::memcmp(value.data(), dialect0Marker.data(), value.size()) == 0) {
            dialect = 0;
            return;
        }
    }
    dialect =
        params.find(columnCountSlot) != nullptr && params.find(rowCountSlot) != nullptr ? 2 : 1;
}

// clang-format off
void EncoderGenParams::buildKeyTable0() {
    KeyTable& t = tableOf(0);
    add(t, GenParamId::Symbology,            GenParam("Symbology", noBytes),   optional);
    add(t, GenParamId::Type,                 GenParam("Type", noBytes),        optional);
    add(t, GenParamId::Version,              GenParam("Version", 1),           optional);
    add(t, GenParamId::Width,                GenParam("Width", 0.0),           required);
    add(t, GenParamId::Height,               GenParam("Height", 0.0),          required);
    add(t, GenParamId::Resolution,           GenParam("Resolution", 0.0),      required);
    add(t, GenParamId::RowCount,             GenParam("nCodeWordRow", 0),      optional);
    add(t, GenParamId::ColumnCount,          GenParam("nCodeWordCol", 0),      optional);
    add(t, GenParamId::ModuleWidth,          GenParam("XSymWidth", 4),         required);
    add(t, GenParamId::ModuleHeight,         GenParam("XSymHeight", 8),        required);
    add(t, GenParamId::ErrorCorrectionLevel, GenParam("ECC", 0),               required);
}

void EncoderGenParams::buildKeyTable1() {
    KeyTable& t = tableOf(1);
    add(t, GenParamId::Symbology,            GenParam("Symbology", noBytes),              optional);
    add(t, GenParamId::Type,                 GenParam("type", noBytes),                   optional);
    add(t, GenParamId::Version,              GenParam("Version", 1),                      optional);
    add(t, GenParamId::Width,                GenParam("Width", 0.0),                      required);
    add(t, GenParamId::Height,               GenParam("Height", 0.0),                     required);
    add(t, GenParamId::Resolution,           GenParam("Resolution", 0.0),                 required);
    add(t, GenParamId::RowCount,             GenParam("dataRowCount", zeroDigit),         optional);
    add(t, GenParamId::ColumnCount,          GenParam("dataColumnCount", zeroDigit),      optional);
    add(t, GenParamId::ModuleWidth,          GenParam("moduleWidth", 4.0),                required);
    add(t, GenParamId::ModuleHeight,         GenParam("moduleHeight", 8.0),               required);
    add(t, GenParamId::ErrorCorrectionLevel, GenParam("errorCorrectionLevel", zeroDigit), optional);
}

// Width and Height are required, so their Int32 defaults are never read: a host's "Width"
// must still be a Real, the kind the pipeline asks for.
void EncoderGenParams::buildKeyTable2() {
    using I16 = std::int16_t;
    constexpr GenParamType int32 = GenParamType::Int32;
    KeyTable& t = tableOf(2);
    add(t, GenParamId::Symbology,            GenParam("Symbology", noBytes),    optional);
    add(t, GenParamId::Type,                 GenParam("Type", noBytes),         optional);
    add(t, GenParamId::Version,              GenParam("Version", 1),            optional);
    add(t, GenParamId::Width,                GenParam("Width", 0, int32),       required);
    add(t, GenParamId::Height,               GenParam("Height", 0, int32),      required);
    add(t, GenParamId::Resolution,           GenParam("Resolution", 300.0),     optional);
    add(t, GenParamId::RowCount,             GenParam("nCodeWordRow", I16{0}),  optional);
    add(t, GenParamId::ColumnCount,          GenParam("nCodeWordCol", I16{0}),  optional);
    add(t, GenParamId::ModuleWidth,          GenParam("XSymWidth", I16{4}),     required);
    add(t, GenParamId::ModuleHeight,         GenParam("XSymHeight", I16{8}),    required);
    add(t, GenParamId::ErrorCorrectionLevel, GenParam("ECC", I16{0}),           required);
}
// clang-format on

} // namespace svx
