// SPDX-License-Identifier: Apache-2.0
// Turning a batch input into jobs.
#include "host/tool/BatchInput.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <algorithm>

namespace svx::host {

namespace {

// Cuts the input, which may arrive in chunks of any size, into messages and hands each to a
// callback as a numbered BatchJob. feed() gathers the text of lines itself but leaves CSV to the
// parser, whose callback brings each record back to record(); the first record is the header and
// sets the columns. Both paths meet in emit(), which adds the share of the input, the file name
// and the repeat check. finish() must follow the last feed(), since text without a final line end
// is held until then.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

void setMessage(BatchJob& job, std::string_view field) {
    std::optional<Bytes> bytes = unescapeLine(field);
    if (bytes) {
        job.message = std::move(*bytes);
    } else {
        job.problem = "bad escape: a backslash starts neither \\\\ nor \\xHH";
    }
}

// FNV-1a, 64 bits on every platform: the repeat check keeps only this of each name.
std::uint64_t nameHash(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : name) {
        // The cast keeps the byte's value where char is signed: 0xE9 must enter as 0xE9, not
        // sign-extended to 64 bits.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3u;
    }
    return hash;
}

std::string tooLong(std::size_t limit) {
    return "longer than " + std::to_string(limit) + " bytes, far more than any symbol holds";
}

} // namespace

BatchReader::BatchReader(const BatchSource& source, const NamePattern& pattern,
                         std::string sourceName, OnJob onJob)
    : source_(source), pattern_(pattern), sourceName_(std::move(sourceName)),
      onJob_(std::move(onJob)) {
    if (source_.csv) {
        // The callback holds this, so a CSV reader must stay at one address once built.
        csv_.emplace(sourceName_, [this](CsvRecord&& r) { record(std::move(r)); });
    }
}

void BatchReader::feed(std::string_view bytes) {
    if (startOfInput_ && source_.csv) {
        // A byte-order mark may arrive split over two chunks; hold back a partial one.
        pending_ += bytes;
        // An empty chunk matches too and decides nothing; the first byte that breaks the match
        // releases what was held.
        if (pending_.size() < byteOrderMark.size() && byteOrderMark.starts_with(pending_)) {
            return;
        }
        startOfInput_ = false;
        std::string held = std::move(pending_);
        pending_.clear();
        std::string_view rest = held;
        if (rest.starts_with(byteOrderMark)) {
            rest.remove_prefix(byteOrderMark.size());
            bytes_ += byteOrderMark.size();
        }
        bytes_ += rest.size();
        csv_->feed(rest);
        return;
    }
    startOfInput_ = false;
    if (csv_) {
        // The whole chunk is counted before parsing, so the first job completed in it is charged
        // for all of it and later ones for 0; the sum still matches the bytes read.
        bytes_ += bytes.size();
        csv_->feed(bytes);
        return;
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // pending_ grows to lineLimit + 1 bytes at most; the extra byte leaves room for the '\r'
        // of a line of exactly lineLimit bytes. What lies beyond is dropped and only noted in
        // cut_.
        const std::size_t room = lineLimit + 1 - std::min(pending_.size(), lineLimit + 1);
        pending_.append(piece.substr(0, std::min(piece.size(), room)));
        cut_ = cut_ || piece.size() > room;
        bytes_ += piece.size();
        if (end == std::string_view::npos) {
            return;
        }
        // Counted before line(), so the line feed is charged to the message it ends.
        ++bytes_;
        std::string_view text = pending_;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        line(text);
        pending_.clear();
        cut_ = false;
        bytes.remove_prefix(end + 1);
    }
}

void BatchReader::finish() {
    if (csv_) {
        if (startOfInput_) {
            startOfInput_ = false;
            std::string held = std::move(pending_);
            bytes_ += held.size();
            csv_->feed(held);
        }
        // A header without a final line end is delivered by this call, so the test for it has to
        // come after.
        csv_->finish();
        if (!headerSeen_) {
            throw ToolError(exitStatus::inputFailed, sourceName_ + ": no header row");
        }
        return;
    }
    // A last line without '\n' is still a message, and a '\r' at its end stays part of it. After a
    // final '\n' nothing is pending, so no empty message is added.
    if (!pending_.empty() || cut_) {
        line(pending_);
        pending_.clear();
    }
}

void BatchReader::emit(BatchJob&& job) {
    job.inputBytes = bytes_ - bytesAtLastJob_;
    bytesAtLastJob_ = bytes_;
    if (job.fileName.empty() && source_.nameColumn.empty()) {
        job.fileName = pattern_.expand(job.number);
    }
    if (job.problem.empty() && !source_.nameColumn.empty()) {
        const auto [taken, fresh] = lineOfName_.emplace(nameHash(job.fileName), job.line);
        if (!fresh) {
            job.problem = "file name '" + job.fileName + "' already used by line " +
                          std::to_string(taken->second);
        }
    }
    onJob_(std::move(job));
}

void BatchReader::line(std::string_view text) {
    BatchJob job;
    job.line = ++lines_;
    // Refused messages use up a number too, so names from the pattern keep to the place in the
    // input.
    job.number = ++messages_;
    if (cut_) {
        job.problem = "the line is " + tooLong(lineLimit);
    } else {
        setMessage(job, text);
    }
    emit(std::move(job));
}

std::size_t BatchReader::columnIndex(const CsvRecord& header, const std::string& name) const {
    // The match is exact, and of two columns with the same name the first wins.
    const auto found = std::find(header.fields.begin(), header.fields.end(), name);
    if (found == header.fields.end()) {
        std::string columns;
        for (const std::string& field : header.fields) {
            columns += (columns.empty() ? "" : ", ") + printableName(field);
        }
        throw ToolError(exitStatus::inputFailed, sourceName_ + ": no column '" +
                                                     printableName(name) + "' in the header (" +
                                                     columns + ")");
    }
    return static_cast<std::size_t>(found - header.fields.begin());
}

void BatchReader::header(const CsvRecord& record) {
    if (record.fields.size() < record.fieldCount) {
        throw ToolError(exitStatus::inputFailed, sourceName_ + ": the header has more than " +
                                                     std::to_string(record.fields.size()) +
                                                     " columns");
    }
    messageAt_ = columnIndex(record, source_.messageColumn);
    // Without a name column both indexes are equal, so the maximum taken below and in record()
    // serves both cases.
    nameAt_ = source_.nameColumn.empty() ? messageAt_ : columnIndex(record, source_.nameColumn);
    headerSeen_ = true;
    // This runs inside the parser's callback for the header, so the new limit holds from the next
    // record on. With the columns at 0 and 2, three fields are kept.
    csv_->keep(std::max(messageAt_, nameAt_) + 1);
}

void BatchReader::record(CsvRecord&& record) {
    if (!headerSeen_) {
        header(record);
        return;
    }
    BatchJob job;
    job.line = record.line;
    job.number = ++messages_;
    const std::vector<std::string>& fields = record.fields;
    // Only the needed columns count: with those at 0 and 2, a record of two fields is refused,
    // while one of three passes even under a header of five.
    if (std::max(messageAt_, nameAt_) >= fields.size()) {
        job.problem = "the record has " + std::to_string(record.fieldCount) +
                      (record.fieldCount == 1 ? " field" : " fields") + ", fewer than the header";
    } else if (record.oversized) {
        job.problem = "a field is " + tooLong(CsvParser::fieldLimit);
    } else {
        setMessage(job, fields[messageAt_]);
        if (!source_.nameColumn.empty()) {
            job.fileName = fields[nameAt_];
            // A bad escape found first stays the reported problem.
            if (job.problem.empty() && !isPlainFileName(job.fileName)) {
                job.problem = "file name '" + printableName(job.fileName) +
                              "' is not a plain name in the folder";
            }
        }
    }
    emit(std::move(job));
}

std::vector<BatchJob> readBatch(std::string_view input, const std::string& sourceName,
                                const BatchSource& source, const NamePattern& pattern) {
    std::vector<BatchJob> jobs;
    BatchReader reader(source, pattern, sourceName,
                       [&](BatchJob&& job) { jobs.push_back(std::move(job)); });
    reader.feed(input);
    reader.finish();
    return jobs;
}

} // namespace svx::host
