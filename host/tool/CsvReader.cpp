// A small strict CSV reader.
#include "host/tool/CsvReader.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

namespace svx::host {

namespace {

[[noreturn]] void fail(const std::string& source, std::size_t line, const char* what) {
    throw ToolError(exitStatus::inputFailed,
                    source + " line " + std::to_string(line) + ": " + what);
}

} // namespace

std::vector<CsvRecord> readCsv(std::string_view text, const std::string& source) {
    std::vector<CsvRecord> records;
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            at += text[at] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        CsvRecord record;
        record.line = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                const std::size_t opened = line;
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        fail(source, opened, "quoted field never closed");
                    }
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    line += text[at] == '\n';
                    field += text[at++];
                }
                if (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                    !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                    fail(source, line, "text after a closing quote");
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                       !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                    if (text[at] == '"') {
                        fail(source, line, "quote inside an unquoted field");
                    }
                    field += text[at++];
                }
            }
            record.fields.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
            } else {
                endOfRecord = true;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace svx::host
