// Runs the jobs of a batch on several threads: one plug-in, one encoder per thread.
#pragma once

#include "host/ParamListBuilder.h"
#include "host/tool/BatchInput.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <svx/svx_interface.h>
#include <vector>

namespace svx::host {

struct BatchSettings {
    std::filesystem::path folder;
    std::string format; // empty: by each file name's extension
    double dotsPerInch = 0.0;
    unsigned threads = 1;
    std::size_t verifyEvery = 0; // verify messages whose number is a multiple; 0: none
    bool progress = false;       // draw the progress bar on stderr
};

struct BatchSummary {
    std::size_t written = 0;
    std::size_t verified = 0; // of those written, the ones a reader read back as the message
    std::size_t failed = 0;
    std::map<std::string, std::size_t> failuresByKind; // e.g. "ERR_MESSAGE_TOO_BIG (code 9)"
    double seconds = 0.0;
    unsigned threads = 0;
};

// Encodes and writes every job; a failing job is reported on stderr with its line and never
// stops the others. The encoders are created, and the plug-in's one-time parameter tables
// filled by a first generate, before any thread starts, since neither may overlap another call.
BatchSummary runBatch(const SVXInterfaceTable& table, const ParamListBuilder& params,
                      const std::vector<BatchJob>& jobs, const BatchSettings& settings);

} // namespace svx::host
