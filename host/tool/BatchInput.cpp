// Turning a batch input into jobs.
#include "host/tool/BatchInput.h"

#include "host/tool/CsvReader.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <algorithm>
#include <unordered_map>

namespace svx::host {

namespace {

void setMessage(BatchJob& job, std::string_view field) {
    std::optional<Bytes> bytes = unescapeLine(field);
    if (bytes) {
        job.message = std::move(*bytes);
    } else {
        job.problem = "bad escape: a backslash starts neither \\\\ nor \\xHH";
    }
}

std::size_t columnIndex(const CsvRecord& header, const std::string& name,
                        const std::string& sourceName) {
    const auto found = std::find(header.fields.begin(), header.fields.end(), name);
    if (found == header.fields.end()) {
        std::string columns;
        for (const std::string& field : header.fields) {
            columns += (columns.empty() ? "" : ", ") + field;
        }
        throw ToolError(exitStatus::inputFailed,
                        sourceName + ": no column '" + name + "' in the header (" + columns + ")");
    }
    return static_cast<std::size_t>(found - header.fields.begin());
}

std::vector<BatchJob> fromLines(std::string_view input) {
    std::vector<BatchJob> jobs;
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t end = input.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? input.size() : end + 1;
        end = end == std::string_view::npos ? input.size() : end;
        if (end > at && input[end - 1] == '\r') {
            --end;
        }
        BatchJob& job = jobs.emplace_back();
        job.line = job.number = jobs.size();
        setMessage(job, input.substr(at, end - at));
        at = next;
    }
    return jobs;
}

std::vector<BatchJob> fromCsv(std::string_view input, const std::string& sourceName,
                              const BatchSource& source) {
    const std::vector<CsvRecord> records = readCsv(input, sourceName);
    if (records.empty()) {
        throw ToolError(exitStatus::inputFailed, sourceName + ": no header row");
    }
    const std::size_t messageAt = columnIndex(records[0], source.messageColumn, sourceName);
    const std::size_t nameAt = source.nameColumn.empty()
                                   ? messageAt
                                   : columnIndex(records[0], source.nameColumn, sourceName);
    std::vector<BatchJob> jobs;
    for (std::size_t r = 1; r < records.size(); ++r) {
        BatchJob& job = jobs.emplace_back();
        job.line = records[r].line;
        job.number = r;
        const std::vector<std::string>& fields = records[r].fields;
        if (std::max(messageAt, nameAt) >= fields.size()) {
            job.problem = "the record has " + std::to_string(fields.size()) +
                          " fields, fewer "
                          "than the header";
            continue;
        }
        setMessage(job, fields[messageAt]);
        if (!source.nameColumn.empty()) {
            job.fileName = fields[nameAt];
            if (job.problem.empty() && !isPlainFileName(job.fileName)) {
                job.problem = "file name '" + job.fileName + "' is not a plain name in the folder";
            }
        }
    }
    return jobs;
}

} // namespace

std::vector<BatchJob> readBatch(std::string_view input, const std::string& sourceName,
                                const BatchSource& source, const NamePattern& pattern) {
    std::vector<BatchJob> jobs = source.csv ? fromCsv(input, sourceName, source) : fromLines(input);
    std::unordered_map<std::string, std::size_t> lineOfName;
    for (BatchJob& job : jobs) {
        if (job.fileName.empty() && source.nameColumn.empty()) {
            job.fileName = pattern.expand(job.number);
        }
        if (!job.problem.empty()) {
            continue;
        }
        const auto [taken, fresh] = lineOfName.emplace(job.fileName, job.line);
        if (!fresh) {
            job.problem = "file name '" + job.fileName + "' already used by line " +
                          std::to_string(taken->second);
        }
    }
    return jobs;
}

} // namespace svx::host
