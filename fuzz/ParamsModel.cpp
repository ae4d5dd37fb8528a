// SPDX-License-Identifier: Apache-2.0
// The parameter model: the three key tables as data, and the lookup rules over them.
#include "fuzz/ParamsModel.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace svx::fuzz {
namespace {

constexpr std::int32_t int16Kind = 2, int32Kind = 3, integerKind = 7, realKind = 9, bytesKind = 11;

struct Row {
    std::string_view name;
    std::int32_t kind; // the default's kind
    double value;      // the default of a Real, Integer, Int32 or Int16 row
    bool optional;     // required rows use their name only
};

using Table = std::array<Row, 11>;

// clang-format off
// Rows by identifier 0-10: Symbology, Type, Version, Width, Height, Resolution, RowCount,
// ColumnCount, ModuleWidth, ModuleHeight, ErrorCorrectionLevel.
constexpr std::array<Table, 3> tables{{
    {{{"Symbology", bytesKind, 0, true},        {"Type", bytesKind, 0, true},
      {"Version", integerKind, 1, true},        {"Width", realKind, 0, false},
      {"Height", realKind, 0, false},           {"Resolution", realKind, 0, false},
      {"nCodeWordRow", integerKind, 0, true},   {"nCodeWordCol", integerKind, 0, true},
      {"XSymWidth", integerKind, 4, false},     {"XSymHeight", integerKind, 8, false},
      {"ECC", integerKind, 0, false}}},
    {{{"Symbology", bytesKind, 0, true},        {"type", bytesKind, 0, true},
      {"Version", integerKind, 1, true},        {"Width", realKind, 0, false},
      {"Height", realKind, 0, false},           {"Resolution", realKind, 0, false},
      {"dataRowCount", bytesKind, 0, true},     {"dataColumnCount", bytesKind, 0, true},
      {"moduleWidth", realKind, 4, false},      {"moduleHeight", realKind, 8, false},
      {"errorCorrectionLevel", bytesKind, 0, true}}},
    {{{"Symbology", bytesKind, 0, true},        {"Type", bytesKind, 0, true},
      {"Version", integerKind, 1, true},        {"Width", int32Kind, 0, false},
      {"Height", int32Kind, 0, false},          {"Resolution", realKind, 300, true},
      {"nCodeWordRow", int16Kind, 0, true},     {"nCodeWordCol", int16Kind, 0, true},
      {"XSymWidth", int16Kind, 4, false},       {"XSymHeight", int16Kind, 8, false},
      {"ECC", int16Kind, 0, false}}},
}};
// clang-format on

constexpr std::string_view marker = "ScrivlaneData";

Lookup failure(std::int32_t reason) {
    Lookup l;
    l.kind = Lookup::failure;
    l.reason = reason;
    return l;
}

} // namespace

ParamsModel::ParamsModel(const FuzzRecords& records) {
    for (const SVXGenParamRecord& r : records.records) {
        ModelParam p;
        p.name = recordName(r);
        p.type = r.type;
        std::memcpy(&p.integer, r.value.raw, sizeof p.integer);
        std::memcpy(&p.real, r.value.raw, sizeof p.real);
        if (r.type == bytesKind) {
            if (r.value.bytes == nullptr && r.length > 0) {
                builds = false;
            } else if (r.length > 0) {
                p.bytes.assign(r.value.bytes, r.value.bytes + r.length);
            }
        }
        list.push_back(std::move(p));
    }
    if (const ModelParam* type = first("Type")) {
        if (type->type != bytesKind) {
            detected = -1;
            return;
        }
        if (std::equal(type->bytes.begin(), type->bytes.end(), marker.begin(), marker.end())) {
            detected = 0;
            return;
        }
    }
    detected = first("nCodeWordCol") && first("nCodeWordRow") ? 2 : 1;
}

const ModelParam* ParamsModel::first(std::string_view name) const {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const ModelParam& p) { return p.name == name; });
    return found == list.end() ? nullptr : &*found;
}

namespace {

// A read of `kind` for identifier id, as the reader answers it: a required entry must be present
// with that kind; an optional one must have that kind in the table and then gives the first
// parameter of that kind or the table's default. `set` stores the value from the parameter, or
// from the row when the parameter is absent (null).
template <typename Set>
Lookup read(const ParamsModel& model, std::int32_t id, std::int32_t kind, Set set) {
    if (id < 0 || id > 10) {
        Lookup l;
        l.kind = Lookup::unknownId;
        return l;
    }
    const Row& row =
        tables[static_cast<std::size_t>(model.dialect())][static_cast<std::size_t>(id)];
    const ModelParam* found = model.first(row.name);
    if (!row.optional) {
        if (found == nullptr) {
            return failure(2);
        }
        if (found->type != kind) {
            return failure(1);
        }
    } else if (row.kind != kind) {
        return failure(1);
    }
    Lookup l;
    set(l, found != nullptr && found->type == kind ? found : nullptr, row);
    return l;
}

} // namespace

Lookup ParamsModel::getReal(std::int32_t id) const {
    return read(*this, id, realKind, [](Lookup& l, const ModelParam* p, const Row& row) {
        l.real = p != nullptr ? p->real : row.value;
    });
}

Lookup ParamsModel::getInteger(std::int32_t id) const {
    return read(*this, id, integerKind, [](Lookup& l, const ModelParam* p, const Row& row) {
        l.integer = p != nullptr ? p->integer : static_cast<std::int32_t>(row.value);
    });
}

} // namespace svx::fuzz
