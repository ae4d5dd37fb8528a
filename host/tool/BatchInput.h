// SPDX-License-Identifier: Apache-2.0
// The messages of a batch, read from lines or CSV as the input arrives, each with its output
// file name.
#pragma once

#include "host/tool/CsvReader.h"
#include "host/tool/MessageInput.h"
#include "host/tool/NamePattern.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace svx::host {

struct BatchJob {
    std::size_t line = 0;   // where the message starts in the input, from 1
    std::size_t number = 0; // the message's place in the batch, from 1
    Bytes message;
    std::string fileName;         // inside the output folder
    std::string problem;          // why the message cannot be encoded at all; empty when it can
    std::uint64_t inputBytes = 0; // how much of the input the message took, for the progress
};

struct BatchSource {
    bool csv = false;
    std::string messageColumn = "message"; // CSV: the header name of the message field
    std::string nameColumn;                // CSV: the header name of the file-name field, if any
};

// Lines: every line is one message ("\n" or "\r\n" ends it; an empty line is the empty
// message). CSV: a header row (after a UTF-8 byte-order mark, if any), then one record per
// message. Messages use the escapes of unescapeLine in both forms. Names come from the name
// column or else the pattern, numbered by the message's place. Problems of one message (a bad
// escape, an unsafe or repeated name, a line past the length limit) are left in its job; a
// malformed CSV or a missing column throws ToolError (input status). Memory is bounded by the
// longest line kept (lineLimit) whatever the number of messages, except that a name column
// keeps one 64-bit hash and line number per name to refuse repeated names.
class BatchReader {
public:
    using OnJob = std::function<void(BatchJob&&)>;
    static constexpr std::size_t lineLimit = CsvParser::fieldLimit;

    BatchReader(const BatchSource& source, const NamePattern& pattern, std::string sourceName,
                OnJob onJob);

    void feed(std::string_view bytes);
    void finish();

    // CSV: whether the header has been read (and its columns found); lines: always.
    bool headerSeen() const noexcept { return !source_.csv || headerSeen_; }
    // The messages handed on so far.
    std::size_t messages() const noexcept { return messages_; }
    // The input line where the message after those handed on starts (or will start).
    std::size_t nextLine() const noexcept { return csv_ ? csv_->nextRecordLine() : lines_ + 1; }

private:
    void line(std::string_view text);
    void record(CsvRecord&& record);
    void header(const CsvRecord& record);
    void emit(BatchJob&& job);
    std::size_t columnIndex(const CsvRecord& header, const std::string& name) const;

    BatchSource source_;
    const NamePattern& pattern_;
    std::string sourceName_;
    OnJob onJob_;
    std::optional<CsvParser> csv_;
    bool startOfInput_ = true;
    std::string pending_; // lines: the line so far
    bool cut_ = false;    // lines: the line so far went past lineLimit
    std::uint64_t bytes_ = 0;
    std::uint64_t bytesAtLastJob_ = 0;
    std::size_t lines_ = 0;
    std::size_t messages_ = 0;
    bool headerSeen_ = false;
    std::size_t messageAt_ = 0;
    std::size_t nameAt_ = 0;
    std::unordered_map<std::uint64_t, std::size_t> lineOfName_;
};

// The whole input at once, as BatchReader reads it.
std::vector<BatchJob> readBatch(std::string_view input, const std::string& sourceName,
                                const BatchSource& source, const NamePattern& pattern);

} // namespace svx::host
