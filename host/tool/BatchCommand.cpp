// SPDX-License-Identifier: Apache-2.0
// svxhost batch: many messages into a folder of images, on all cores, streamed from the input.
#include "host/HostError.h"
#include "host/tool/AtomicFile.h"
#include "host/tool/BatchRunner.h"
#include "host/tool/Commands.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/InputFile.h"
#include "host/tool/NamePattern.h"
#include "host/tool/PluginSession.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/StopSignals.h"
#include "host/tool/ToolError.h"
#include "host/tool/Verifier.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <memory>
#include <poll.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace svx::host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int pollMilliseconds = 100;
constexpr int signalMilliseconds = 10;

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

[[noreturn]] void refuseName(const std::string& name, const std::string& why) {
    throw ToolError(exitStatus::usage, "--name '" + printableName(name) + "': " + why);
}

// The format every pattern name gets, refusing a pattern whose names cannot be written: no
// format to tell from them, or one that contradicts --format.
std::optional<ImageFormat> patternFormat(const NamePattern& pattern, const std::string& name,
                                         const BatchOptions& options) {
    const std::optional<ImageFormat> byName = formatFromExtension(pattern.expand(1));
    if (!options.nameColumn.empty()) {
        return formatFromName(options.format);
    }
    if (options.format.empty()) {
        if (!byName) {
            refuseName(name, "no image format can be told from these names: end them in .png, "
                             ".pbm or .svg, or give --format");
        }
        return byName;
    }
    const std::optional<ImageFormat> chosen = formatFromName(options.format);
    if (byName && chosen && *byName != *chosen) {
        refuseName(name, std::string("the names end in .") + formatName(*byName) +
                             " but --format is " + formatName(*chosen));
    }
    return chosen;
}

// resumeLine: the first input line not written when the batch stopped early; 0 when it ran to
// the end or every line was done.
std::string describe(const BatchSummary& summary, const std::string& folder, bool verifying,
                     std::size_t resumeLine) {
    std::string text = "batch: ";
    if (summary.stoppedBy != 0) {
        text += std::string("stopped by ") + signalName(summary.stoppedBy) + ": ";
    } else if (!summary.haltedBy.empty()) {
        text += "stopped by a write failure: ";
    }
    text += std::to_string(summary.written) + (summary.written == 1 ? " symbol" : " symbols") +
            " written to " + folder;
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
    text += figures;
    if (resumeLine != 0) {
        text += "; first input line not written: " + std::to_string(resumeLine);
    }
    return text + "\n";
}

// Thrown through the reader's callback when a stop request ends the reading.
struct ReadingStopped {};

// Reads the input into the runner, watching for stop signals and drawing the progress.
class BatchLoop {
public:
    BatchLoop(InputFile& input, BatchReader& reader, StopSignals& signals)
        : input_(input), reader_(reader), signals_(signals) {}

    // Reads until the reader has what it needs to start (the CSV header), keeping the jobs. A
    // fault of the input after the header (a malformed record in the same chunk) is kept for
    // run(), so that the records before it are still written; one before it escapes.
    void readHeader() {
        try {
            while (!reader_.headerSeen() && !ended_) {
                readChunk(-1);
            }
        } catch (const ToolError& error) {
            if (!reader_.headerSeen()) {
                throw;
            }
            failure_ = error;
        }
    }

    // Hands the kept jobs on, then reads the rest of the input. A failure of the input stops
    // the reading but lets the jobs handed on finish; it is returned for the caller to report.
    std::optional<ToolError> run(BatchRunner& runner) {
        runner_ = &runner;
        if (ended_ || failure_) {
            runner.inputEnded(reader_.messages());
        }
        try {
            while (!early_.empty()) {
                BatchJob job = std::move(early_.front());
                early_.pop_front();
                submit(std::move(job));
            }
            if (!runner.flush([this] { idle(); })) {
                throw ReadingStopped{};
            }
            if (failure_) {
                return failure_;
            }
            while (!ended_ && !runner.stopping()) {
                readChunk(pollMilliseconds);
                idle();
            }
        } catch (const ReadingStopped&) {
        } catch (const ToolError& error) {
            return error;
        }
        return std::nullopt;
    }

    // Called between jobs and while waiting: takes a stop signal and redraws the progress, each
    // at most every few milliseconds, so that a fast batch pays nothing for it.
    void idle() {
        const Clock::time_point now = Clock::now();
        if (now - lastIdle_ < std::chrono::milliseconds(signalMilliseconds)) {
            return;
        }
        lastIdle_ = now;
        takeSignal();
        if (runner_ != nullptr && now - lastDraw_ >= std::chrono::milliseconds(pollMilliseconds)) {
            lastDraw_ = now;
            runner_->drawProgress(input_.size());
        }
    }

    // After an early stop: the first input line that no job handed on covers, since the jobs
    // kept here and the input not yet read were never handed on; 0 when the input was all read
    // and handed on.
    std::size_t firstLineNotHandedOn() const {
        if (!early_.empty()) {
            return early_.front().line;
        }
        return ended_ ? 0 : reader_.nextLine();
    }

    void onJob(BatchJob&& job) {
        if (runner_ == nullptr) {
            early_.push_back(std::move(job));
        } else {
            submit(std::move(job));
        }
    }

private:
    void takeSignal() {
        signals_.take();
        if (stopRequested() != 0 && runner_ != nullptr && !stopped_) {
            stopped_ = true;
            runner_->stop(stopRequested());
        }
    }

    void submit(BatchJob&& job) {
        idle();
        if (!runner_->submit(std::move(job), [this] { idle(); })) {
            throw ReadingStopped{};
        }
    }

    void readChunk(int timeout) {
        pollfd fds[2] = {{input_.fd(), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            throw ToolError(exitStatus::inputFailed,
                            "cannot read " + input_.name() + ": " + std::strerror(errno));
        }
        if (fds[1].revents != 0) {
            takeSignal();
            if (stopRequested() != 0) {
                throw ReadingStopped{};
            }
        }
        if (fds[0].revents == 0) {
            return;
        }
        const std::size_t got = input_.read(buffer_, sizeof buffer_);
        if (got == 0) {
            ended_ = true;
            reader_.finish();
            if (runner_ != nullptr) {
                runner_->inputEnded(reader_.messages());
            }
            return;
        }
        reader_.feed(std::string_view(buffer_, got));
        // The input may pause here: what it brought goes to the workers now.
        if (runner_ != nullptr && !runner_->flush([this] { idle(); })) {
            throw ReadingStopped{};
        }
    }

    InputFile& input_;
    BatchReader& reader_;
    StopSignals& signals_;
    BatchRunner* runner_ = nullptr;
    std::deque<BatchJob> early_;
    std::optional<ToolError> failure_;
    bool ended_ = false;
    bool stopped_ = false;
    Clock::time_point lastIdle_{};
    Clock::time_point lastDraw_{};
    char buffer_[65536];
};

} // namespace

int runBatch(const BatchOptions& options) {
    // Every image allocates and frees blocks of tens of KiB (its pixels, the file's write
    // buffer), the largest image's far more. Past the default threshold of 128 KiB each
    // worker's heap would be trimmed after an image and faulted back in for the next; the peak
    // memory stays what the images use.
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    const std::string name = options.name.value_or(
        "symbol-%06d." +
        std::string(options.format.empty() ? "png" : formatName(*formatFromName(options.format))));
    const NamePattern pattern(name);
    const std::optional<ImageFormat> format = patternFormat(pattern, name, options);
    const std::size_t verifyEvery = options.verify ? 1 : options.verifyEvery;
    if (verifyEvery != 0) {
        requireReaders(format.value_or(ImageFormat::png));
    }
    const ParamListBuilder params = buildParams(options.geometry);

    InputFile input(options.input);
    StopSignals signals;
    std::unique_ptr<BatchLoop> loop;
    BatchReader reader(BatchSource{options.csv, options.messageColumn, options.nameColumn}, pattern,
                       input.name(), [&](BatchJob&& job) { loop->onJob(std::move(job)); });
    loop = std::make_unique<BatchLoop>(input, reader, signals);
    try {
        loop->readHeader();
    } catch (const ReadingStopped&) {
        return statusForSignal(stopRequested());
    }
    prepareFolder(options.folder);

    const PluginSession session = PluginSession::open(options.geometry.plugin);
    BatchSettings settings;
    settings.folder = options.folder;
    settings.format = options.format;
    settings.dotsPerInch = options.geometry.resolution;
    settings.dialect = options.geometry.dialect;
    settings.geometry = toGeometry(options.geometry);
    settings.threads =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    settings.verifyEvery = verifyEvery;
    settings.progress = !options.quiet && ::isatty(STDERR_FILENO) == 1;
    try {
        BatchRunner runner(session.library.table(), params, settings);
        const std::optional<ToolError> inputFailure = loop->run(runner);
        const BatchSummary summary = runner.finish([&] { loop->idle(); });
        if (inputFailure) {
            std::fprintf(stderr, "svxhost: %s\n", inputFailure->what());
        }
        const bool early = summary.stoppedBy != 0 || !summary.haltedBy.empty();
        const std::size_t resumeLine = !early                      ? 0
                                       : summary.firstNotDone != 0 ? summary.firstNotDone
                                                                   : loop->firstLineNotHandedOn();
        if (!options.quiet) {
            writeStandardOutput(describe(summary, options.folder, verifyEvery != 0, resumeLine));
        }
        if (summary.stoppedBy != 0) {
            return statusForSignal(summary.stoppedBy);
        }
        if (!summary.haltedBy.empty()) {
            return exitStatus::outputFailed;
        }
        if (inputFailure) {
            return inputFailure->status();
        }
        return summary.failed == 0 ? exitStatus::success : exitStatus::batchFailures;
    } catch (const HostError& error) {
        throw ToolError(error.code() != 0 ? exitStatus::forReturnCode(error.code())
                                          : exitStatus::pluginLoad,
                        error.what());
    }
}

} // namespace svx::host
