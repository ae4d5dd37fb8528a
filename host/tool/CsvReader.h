// Records of comma-separated values, with quoting as RFC 4180 has it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace svx::host {

struct CsvRecord {
    std::size_t line = 0; // where the record starts, from 1
    std::vector<std::string> fields;
};

// Fields are separated by commas and records by LF or CRLF. A field in double quotes may hold
// commas, line breaks and doubled quotes (""), which stand for one quote. Empty lines are no
// records. Throws ToolError (input status) naming the line of an unterminated quoted field, or
// of a quote inside an unquoted field or after a closing quote.
std::vector<CsvRecord> readCsv(std::string_view text, const std::string& source);

} // namespace svx::host
