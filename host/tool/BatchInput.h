// The messages of a batch, read from lines or CSV, each with its output file name.
#pragma once

#include "host/tool/MessageInput.h"
#include "host/tool/NamePattern.h"

#include <cstddef>
#include <string>
#include <vector>

namespace svx::host {

struct BatchJob {
    std::size_t line = 0;   // where the message starts in the input, from 1
    std::size_t number = 0; // the message's place in the batch, from 1
    Bytes message;
    std::string fileName; // inside the output folder
    std::string problem;  // why the message cannot be encoded at all; empty when it can
};

struct BatchSource {
    bool csv = false;
    std::string messageColumn = "message"; // CSV: the header name of the message field
    std::string nameColumn;                // CSV: the header name of the file-name field, if any
};

// Lines: every line is one message ("\n" or "\r\n" ends it; an empty line is the empty
// message). CSV: a header row, then one record per message. Messages use the escapes of
// unescapeLine in both forms. Names come from the name column or else the pattern, numbered by
// the message's place. Problems of one message (a bad escape, an unsafe or repeated name) are
// left in its job; a malformed CSV or missing column throws ToolError (input status).
std::vector<BatchJob> readBatch(std::string_view input, const std::string& sourceName,
                                const BatchSource& source, const NamePattern& pattern);

} // namespace svx::host
