// svxhost batch: many messages into a folder of images, on all cores.
#include "host/HostError.h"
#include "host/tool/AtomicFile.h"
#include "host/tool/BatchRunner.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/PluginSession.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

#include <cstdio>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace svx::host {

namespace {

// The folder exists afterwards and takes a file; throws ToolError (output status) otherwise.
void prepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw ToolError(exitStatus::outputFailed, "cannot write into " + folder.string() + ": " +
                                                      (error ? error.message() : "not a folder"));
    }
    AtomicFile probe(folder / ".svxhost-probe");
}

std::string describe(const BatchSummary& summary, const std::string& folder, bool verifying) {
    std::string text = "batch: " + std::to_string(summary.written) +
                       (summary.written == 1 ? " symbol" : " symbols") + " written to " + folder;
    if (verifying) {
        text += " (" + std::to_string(summary.verified) + " verified)";
    }
    text += ", " + std::to_string(summary.failed) + " failed";
    if (summary.failed != 0) {
        std::string kinds;
        for (const auto& [kind, count] : summary.failuresByKind) {
            kinds += (kinds.empty() ? "" : "; ") + kind + ": " + std::to_string(count);
        }
        text += " (" + kinds + ")";
    }
    char figures[128];
    const double rate =
        summary.seconds > 0.0 ? static_cast<double>(summary.written) / summary.seconds : 0.0;
    std::snprintf(figures, sizeof figures, "; %.2f s, %.0f symbols per second on %u thread%s",
                  summary.seconds, rate, summary.threads, summary.threads == 1 ? "" : "s");
    return text + figures;
}

} // namespace

int runBatch(const BatchOptions& options) {
    const NamePattern pattern(options.name);
    const std::size_t verifyEvery = options.verify ? 1 : options.verifyEvery;
    if (verifyEvery != 0) {
        requireReaders();
    }
    ParamListBuilder params = [&] {
        try {
            return buildDialectParams(options.geometry.dialect, toGeometry(options.geometry));
        } catch (const HostError& error) {
            throw ToolError(exitStatus::usage, std::string("--module: ") + error.what());
        }
    }();
    const Bytes input = readInputFile(options.input);
    const std::string sourceName = options.input == "-" ? "standard input" : options.input;
    const std::vector<BatchJob> jobs = readBatch(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), sourceName,
        BatchSource{options.csv, options.messageColumn, options.nameColumn}, pattern);
    prepareFolder(options.folder);

    const PluginSession session = PluginSession::open(options.geometry.plugin);
    BatchSettings settings;
    settings.folder = options.folder;
    settings.format = options.format;
    settings.dotsPerInch = options.geometry.resolution;
    settings.threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    settings.verifyEvery = verifyEvery;
    settings.progress = !options.quiet && ::isatty(STDERR_FILENO) == 1;
    const BatchSummary summary = [&] {
        try {
            return runBatch(session.library.table(), params, jobs, settings);
        } catch (const HostError& error) {
            throw ToolError(error.code() != 0 ? exitStatus::forReturnCode(error.code())
                                              : exitStatus::pluginLoad,
                            error.what());
        }
    }();
    if (!options.quiet) {
        std::printf("%s\n", describe(summary, options.folder, verifyEvery != 0).c_str());
    }
    return summary.failed == 0 ? exitStatus::success : exitStatus::batchFailures;
}

} // namespace svx::host
