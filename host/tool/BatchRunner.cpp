// The worker threads of svxhost batch.
#include "host/tool/BatchRunner.h"

#include "host/Encoder.h"
#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/ProgressBar.h"
#include "host/tool/SymbolOutput.h"
#include "host/tool/ToolError.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace svx::host {

namespace {

using Clock = std::chrono::steady_clock;

// What the workers share: the job counter, the tallies, and stderr behind one lock.
class BatchState {
public:
    BatchState(std::size_t total, bool progress) : bar_(total, progress) {}

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> written{0};
    std::atomic<std::size_t> verified{0};

    void fail(const BatchJob& job, const std::string& kind, const std::string& text) {
        const std::lock_guard lock(mutex_);
        bar_.clear();
        std::fprintf(stderr, "svxhost: line %zu: %s\n", job.line, text.c_str());
        ++failures_[kind];
    }
    void draw(double seconds) {
        const std::lock_guard lock(mutex_);
        bar_.draw(done.load(), seconds);
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        bar_.clear();
    }
    const std::map<std::string, std::size_t>& failures() const { return failures_; }

private:
    std::mutex mutex_;
    ProgressBar bar_;
    std::map<std::string, std::size_t> failures_;
};

void runJob(const Encoder& encoder, const ParamListBuilder& params, const BatchJob& job,
            const BatchSettings& settings, BatchState& state) {
    if (!job.problem.empty()) {
        state.fail(job, "invalid input", job.problem);
        return;
    }
    const std::optional<ImageFormat> format = settings.format.empty()
                                                  ? formatFromExtension(job.fileName)
                                                  : formatFromName(settings.format);
    if (!format) {
        state.fail(job, "invalid input", "cannot tell the image format of '" + job.fileName + "'");
        return;
    }
    try {
        const GenerateResult result = encoder.generate(params.records(), job.message);
        if (result.code != SVX_OK) {
            state.fail(job,
                       std::string(returnCodeName(result.code)) + " (code " +
                           std::to_string(result.code) + ")",
                       describeReturnCode(result.code));
            return;
        }
        const bool verify = settings.verifyEvery != 0 && job.number % settings.verifyEvery == 0;
        SymbolOutput(*format, settings.dotsPerInch)
            .write(*result.image, settings.folder / job.fileName, job.message, verify);
        ++state.written;
        state.verified += verify ? 1 : 0;
    } catch (const ToolError& error) {
        state.fail(job,
                   error.status() == exitStatus::verifyFailed ? "verification failed"
                                                              : "write failed",
                   error.what());
    } catch (const std::exception& error) {
        state.fail(job, "plug-in fault", error.what());
    }
}

} // namespace

BatchSummary runBatch(const SVXInterfaceTable& table, const ParamListBuilder& params,
                      const std::vector<BatchJob>& jobs, const BatchSettings& settings) {
    BatchSummary summary;
    summary.threads =
        std::max(1u, std::min<unsigned>(settings.threads, static_cast<unsigned>(jobs.size())));
    std::vector<Encoder> encoders;
    for (unsigned t = 0; t < summary.threads; ++t) {
        encoders.emplace_back(table);
    }
    encoders.front().generate(params.records(), {});

    BatchState state(jobs.size(), settings.progress);
    const Clock::time_point start = Clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<std::thread> workers;
    try {
        for (const Encoder& encoder : encoders) {
            workers.emplace_back([&] {
                for (std::size_t i = state.next++; i < jobs.size(); i = state.next++) {
                    runJob(encoder, params, jobs[i], settings, state);
                    ++state.done;
                }
            });
        }
    } catch (...) {
        // A thread that cannot start: let the started ones run out of jobs, then give up.
        state.next = jobs.size();
        for (std::thread& worker : workers) {
            worker.join();
        }
        throw;
    }
    while (settings.progress && state.done.load() < jobs.size()) {
        state.draw(seconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    state.clear();
    summary.seconds = seconds();
    summary.written = state.written.load();
    summary.verified = state.verified.load();
    summary.failuresByKind = state.failures();
    for (const auto& [kind, count] : summary.failuresByKind) {
        summary.failed += count;
    }
    return summary;
}

} // namespace svx::host
