// SPDX-License-Identifier: Apache-2.0
// An independent model of how a generation reads its parameters, the fuzzers' oracle.
//
// It follows the documented rules only: the first record of a name wins, names are cut at 255
// characters, the dialect comes from "Type" and the two codeword-count names, and each
// identifier is looked up in its dialect's key table, required or with a typed default.
#pragma once

#include "fuzz/FuzzRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace svx::fuzz {

struct ModelParam {
    std::string name;
    std::int32_t type = 0;
    std::int32_t integer = 0; // the value of an Integer (7)
    double real = 0.0;        // the value of a Real (9)
    std::vector<std::uint8_t> bytes;
};

// A lookup's outcome: a value, or the reason of the parameter failure (1 wrong kind, 2 no such
// name), or an identifier unknown to the dialect.
struct Lookup {
    enum Kind { value, failure, unknownId } kind = value;
    std::int32_t reason = 0;
    double real = 0.0;
    std::int32_t integer = 0;
};

class ParamsModel {
public:
    explicit ParamsModel(const FuzzRecords& records);

    // False when building the list must fail: a byte string with a length but no address.
    bool listBuilds() const { return builds; }
    // The first parameter of that name, or null.
    const ModelParam* first(std::string_view name) const;
    // -1 when the first "Type" is not a byte string (the reader's constructor fails, reason 1).
    std::int32_t dialect() const { return detected; }

    Lookup getReal(std::int32_t id) const;
    Lookup getInteger(std::int32_t id) const;

    const std::vector<ModelParam>& params() const { return list; }

private:
    std::vector<ModelParam> list;
    bool builds = true;
    std::int32_t detected = 1;
};

} // namespace svx::fuzz
