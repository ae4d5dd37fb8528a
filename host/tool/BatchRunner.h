// SPDX-License-Identifier: Apache-2.0
// Runs the jobs of a batch on worker threads: one plug-in, one encoder per thread, jobs handed
// over through a bounded queue.
#pragma once

#include "host/DialectParams.h"
#include "host/Encoder.h"
#include "host/ParamListBuilder.h"
#include "host/tool/BatchInput.h"
#include "host/tool/JobQueue.h"
#include "host/tool/ProgressBar.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <svx/svx_interface.h>
#include <thread>
#include <vector>

namespace svx::host {

struct BatchSettings {
    std::filesystem::path folder;
    int dialect = 1; // with geometry: the request, for describing failures
    SymbolGeometry geometry;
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
    unsigned threads = 0; // the threads that encoded at least one message (at least 1)
    int stoppedBy = 0;    // the signal that stopped the batch early; 0 when it ran to the end
    std::string haltedBy; // the write failure that stopped it early; empty when none did
    // The first input line among the messages handed to the runner and not done when a stop
    // or a halt came; 0 when every one handed over was done.
    std::size_t firstNotDone = 0;
};

// A failing job is reported on stderr with its line and never stops the others, except a write
// failure that every further job would meet too (a full disk, a read-only file system, the
// folder gone): that one is reported once and halts the batch as a stop does. The encoders
// are created, and the plug-in's one-time parameter tables filled by a first generate, before
// any thread starts: the interface allows both on many threads at once, but done first, an
// encoder that cannot be created ends the batch before any work. A worker thread that cannot be
// started is reported once and the batch goes on with those that did start; with none, the
// caller's thread encodes each job as it is submitted.
class BatchRunner {
public:
    using Idle = std::function<void()>;

    BatchRunner(const SVXInterfaceTable& table, const ParamListBuilder& params,
                const BatchSettings& settings);
    ~BatchRunner();
    BatchRunner(const BatchRunner&) = delete;
    BatchRunner& operator=(const BatchRunner&) = delete;

    // Hands the job to the workers, a few jobs at a time (so that a queue operation is not paid
    // per message), waiting while the queue is full and calling idle about every 100 ms
    // meanwhile. False once stop() was called or a write failure halted the batch.
    bool submit(BatchJob&& job, const Idle& idle);
    // Hands on the jobs submitted so far without waiting for more: when the input pauses.
    bool flush(const Idle& idle);

    // The input is at its end after this many messages.
    void inputEnded(std::size_t messages) { total_ = messages; }
    // Drops the jobs not yet started; those in progress stop at their next write.
    void stop(int signal);
    // Whether a stop signal or a halting write failure ends the batch early.
    bool stopping() const noexcept;

    // Waits for the workers to finish, calling idle about every 100 ms, and sums up.
    BatchSummary finish(const Idle& idle);

    // Redraws the progress bar, when there is one.
    void drawProgress(std::optional<std::uint64_t> inputSize);

private:
    void work(const Encoder& encoder);
    // False when the job was not done: cut short by a stop, or the write failure that halts.
    bool run(const Encoder& encoder, const BatchJob& job);
    void fail(const BatchJob& job, const std::string& kind, const std::string& text);
    void halt(const std::string& text);
    void notDone(std::size_t line);
    double seconds() const;
    void join() noexcept;

    const ParamListBuilder& params_;
    const BatchSettings& settings_;
    std::vector<Encoder> encoders_;
    JobQueue queue_;
    std::vector<BatchJob> pending_; // submitted, not yet handed on
    std::size_t pendingBytes_ = 0;
    std::vector<std::thread> workers_;
    std::chrono::steady_clock::time_point start_;

    std::atomic<std::size_t> done_{0};
    std::atomic<std::uint64_t> doneBytes_{0};
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> verified_{0};
    std::atomic<unsigned> busyThreads_{0};
    std::atomic<std::size_t> total_{noTotal};
    static constexpr std::size_t noTotal = ~std::size_t{0};
    int stoppedBy_ = 0;
    std::atomic<bool> halted_{false};

    std::mutex doneMutex_; // with finished_: the end of the last job
    std::condition_variable finished_;
    std::mutex mutex_; // the failure tally, the halt, the first line not done, the progress
                       // bar and stderr
    ProgressBar bar_;
    std::map<std::string, std::size_t> failures_;
    std::string haltedBy_;
    std::size_t firstNotDone_ = 0;
};

} // namespace svx::host
