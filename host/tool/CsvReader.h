// SPDX-License-Identifier: Apache-2.0
// Records of comma-separated values, with quoting as RFC 4180 has it, read as bytes arrive.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace svx::host {

struct CsvRecord {
    std::size_t line = 0; // where the record starts, from 1
    std::vector<std::string> fields;
    std::size_t fieldCount = 0; // fields in the record, kept or not
    bool oversized = false;     // a kept field was cut at CsvParser's field limit
};

// Fields are separated by commas and records by LF or CRLF. A field in double quotes may hold
// commas, line breaks and doubled quotes (""), which stand for one quote. Empty lines are no
// records. Memory stays bounded whatever the input: only the first keep fields of a record are
// stored, each up to fieldLimit bytes. Throws ToolError (input status) naming the line of an
// unterminated quoted field, or of a quote inside an unquoted field or after a closing quote.
class CsvParser {
public:
    using OnRecord = std::function<void(CsvRecord&&)>;
    static constexpr std::size_t fieldLimit = 1 << 20;

    CsvParser(std::string source, OnRecord onRecord)
        : source_(std::move(source)), onRecord_(std::move(onRecord)) {}

    // How many fields of each record to store from now on.
    void keep(std::size_t fields) { keep_ = fields; }

    void feed(std::string_view bytes);
    // The end of the input: completes a last record without a line break.
    void finish();

    // The line where the record after those handed on so far starts (or will start).
    std::size_t nextRecordLine() const noexcept { return begun_ ? record_.line : line_; }

private:
    enum class State { fieldStart, unquoted, unquotedReturn, quoted, quote, quoteReturn };

    void step(char c);
    void append(char c);
    void endField();
    void endLine();
    [[noreturn]] void fail(std::size_t line, const char* what) const;

    std::string source_;
    OnRecord onRecord_;
    std::size_t keep_ = 1024;
    State state_ = State::fieldStart;
    std::size_t line_ = 1;
    std::size_t quoteLine_ = 0;
    bool begun_ = false; // the record holds a field or has started one
    std::string field_;
    CsvRecord record_;
};

// A whole text at once, every field kept.
std::vector<CsvRecord> readCsv(std::string_view text, const std::string& source);

} // namespace svx::host
