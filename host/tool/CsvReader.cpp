// SPDX-License-Identifier: Apache-2.0
// A small strict CSV reader, one byte at a time.
#include "host/tool/CsvReader.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <limits>

namespace svx::host {

// Splits CSV text into records with a state machine that takes one byte per step, so a chunk may
// end anywhere, even between a carriage return and its line feed. step() fills field_, endField()
// moves it into record_, and endLine() hands the finished record to onRecord_. finish() must
// follow the last byte, to deliver a record without a line end and to refuse an open quote.
// Malformed input throws ToolError with the line number.
void CsvParser::fail(std::size_t line, const char* what) const {
    throw ToolError(exitStatus::inputFailed,
                    source_ + " line " + std::to_string(line) + ": " + what);
}

void CsvParser::append(char c) {
    // Bytes past fieldLimit are dropped, but parsing goes on to the field's end. Only kept fields
    // mark the record: with keep_ 2, an overlong third field changes nothing.
    if (field_.size() < fieldLimit) {
        field_ += c;
    } else if (record_.fields.size() < keep_) {
        record_.oversized = true;
    }
}

void CsvParser::endField() {
    if (record_.fields.size() < keep_) {
        record_.fields.push_back(std::move(field_));
    }
    field_.clear();
    // Fields not kept count too: a,b,c with keep_ 2 gives two fields and a count of 3.
    ++record_.fieldCount;
    state_ = State::fieldStart;
}

void CsvParser::endLine() {
    // A blank line starts no record and only advances the line number.
    if (begun_) {
        endField();
        onRecord_(std::move(record_));
        record_ = CsvRecord{};
        begun_ = false;
    }
    state_ = State::fieldStart;
    ++line_;
}

void CsvParser::step(char c) {
    switch (state_) {
    case State::fieldStart:
        if (!begun_) {
            record_.line = line_;
        }
        if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            // begun_ is not set yet, because a lone "\r\n" is still a blank line.
            state_ = State::unquotedReturn;
        } else if (c == '"') {
            begun_ = true;
            // Lets finish() report an open quote where it began, not at the end of the input.
            quoteLine_ = line_;
            state_ = State::quoted;
        } else if (c == ',') {
            begun_ = true;
            endField();
        } else {
            begun_ = true;
            append(c);
            state_ = State::unquoted;
        }
        break;
    case State::unquoted:
        if (c == ',') {
            endField();
        } else if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            state_ = State::unquotedReturn;
        } else if (c == '"') {
            fail(line_, "quote inside an unquoted field");
        } else {
            append(c);
        }
        break;
    case State::unquotedReturn:
        if (c == '\n') {
            endLine();
            break;
        }
        // A carriage return without a line feed is part of the field.
        begun_ = true;
        append('\r');
        state_ = State::unquoted;
        // The state has already changed, so this goes one level deep and treats the byte as
        // unquoted text.
        step(c);
        break;
    case State::quoted:
        if (c == '"') {
            state_ = State::quote;
        } else {
            // A line feed inside quotes is content but still counts as a line, so later errors
            // name the right one.
            line_ += c == '\n';
            append(c);
        }
        break;
    case State::quote:
        if (c == '"') {
            append('"');
            state_ = State::quoted;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            state_ = State::quoteReturn;
        } else {
            fail(line_, "text after a closing quote");
        }
        break;
    case State::quoteReturn:
        if (c != '\n') {
            fail(line_, "text after a closing quote");
        }
        endLine();
        break;
    }
}

void CsvParser::feed(std::string_view bytes) {
    for (const char c : bytes) {
        step(c);
    }
}

void CsvParser::finish() {
    switch (state_) {
    case State::quoted:
        // fail() throws, so neither of these two cases runs on into the next.
        fail(quoteLine_, "quoted field never closed");
    case State::quoteReturn:
        fail(line_, "text after a closing quote");
    case State::unquotedReturn:
        begun_ = true;
        append('\r');
        break;
    case State::fieldStart:
    case State::unquoted:
    case State::quote:
        break;
    }
    // Also true after a trailing comma: a final "a," gives an empty second field.
    if (begun_) {
        endField();
        onRecord_(std::move(record_));
        record_ = CsvRecord{};
        begun_ = false;
    }
}

std::vector<CsvRecord> readCsv(std::string_view text, const std::string& source) {
    std::vector<CsvRecord> records;
    CsvParser parser(source, [&](CsvRecord&& record) { records.push_back(std::move(record)); });
    parser.keep(std::numeric_limits<std::size_t>::max());
    parser.feed(text);
    parser.finish();
    return records;
}

} // namespace svx::host
