// SPDX-License-Identifier: Apache-2.0
// The worker threads of svxhost batch.
#include "host/tool/BatchRunner.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/GenerateFailure.h"
#include "host/tool/StopSignals.h"
#include "host/tool/SymbolOutput.h"
#include "host/tool/ToolError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace svx::host {

namespace {

using namespace std::chrono_literals;

// Encodes jobs on worker threads and writes the images. The caller's thread collects submitted
// jobs into handfuls and pushes them to the queue; workers pop them, run each job and record the
// outcome in atomic counters or, for failures, in a tally under mutex_. A stop signal or a halting
// write error makes stopping() true, upon which the workers leave and the lowest line not done is
// kept. finish() comes last, after inputEnded(): it closes the queue, joins the workers and sums
// up.
constexpr auto idleStep = 100ms;

// Jobs travel in handfuls of up to this many, or this many message bytes.
constexpr std::size_t handfulJobs = 64;
constexpr std::size_t handfulBytes = 64 * 1024;

// Enough handfuls waiting that no worker runs dry between two reads of the input, few enough
// that the queue's memory does not matter: about 64 KiB of messages a handful, plus at most one
// long line.
std::size_t queueHandfuls(unsigned threads) {
    // Eight threads give 20 handfuls, which the constructor turns into limits of 1280 jobs and
    // 1280 KiB of messages.
    return 4 + 2 * static_cast<std::size_t>(threads);
}

// Write failures that every further file in the folder would meet as well.
bool repeats(int error) {
    // An error not listed, such as ENAMETOOLONG, fails only its own job.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EIO:
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
    case EACCES:
        return true;
    default:
        return false;
    }
}

} // namespace

BatchRunner::BatchRunner(const SVXInterfaceTable& table, const ParamListBuilder& params,
                         const BatchSettings& settings)
    : params_(params), settings_(settings), queue_(queueHandfuls(settings.threads) * handfulJobs,
                                                   queueHandfuls(settings.threads) * handfulBytes,
                                                   handfulJobs, std::max(1u, settings.threads)),
      bar_(settings.progress) {
    // All encoders exist before the first thread starts, since workers hold references into the
    // vector and growth would move its elements. A thread count of 0 is taken as 1.
    for (unsigned t = 0; t < std::max(1u, settings.threads); ++t) {
        encoders_.emplace_back(table);
    }
    encoders_.front().generate(params.records(), {});
    // The clock starts here, so seconds() leaves out encoder creation and the first generate.
    start_ = std::chrono::steady_clock::now();
    try {
        for (const Encoder& encoder : encoders_) {
            workers_.emplace_back([this, &encoder] { work(encoder); });
        }
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "svxhost: started %zu of %zu worker threads (%s); going on with %s\n",
                     workers_.size(), encoders_.size(), error.code().message().c_str(),
                     workers_.empty() ? "the main thread alone" : "those");
    }
}

BatchRunner::~BatchRunner() {
    // A worker leaves its loop only when pop returns false or a stop is seen, so joining without
    // dropping the queue first could wait forever.
    queue_.drop();
    join();
}

void BatchRunner::join() noexcept {
    for (std::thread& worker : workers_) {
        // After finish() the threads are joined already, and the destructor finds nothing left to
        // do.
        if (worker.joinable()) {
            worker.join();
        }
    }
}

double BatchRunner::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void BatchRunner::fail(const BatchJob& job, const std::string& kind, const std::string& text) {
    const std::lock_guard lock(mutex_);
    bar_.clear();
    std::fprintf(stderr, "svxhost: line %zu: %s\n", job.line, text.c_str());
    ++failures_[kind];
}

void BatchRunner::halt(const std::string& text) {
    // Set before taking the lock, so that write errors other workers meet from now on count in
    // run() as cut short by the stop.
    halted_ = true;
    {
        const std::lock_guard lock(mutex_);
        // Several workers may fail at the same moment; only the first reports and drops the queue.
        if (!haltedBy_.empty()) {
            return;
        }
        haltedBy_ = text;
        bar_.clear();
        std::fprintf(stderr,
                     "svxhost: %s; stopping the batch, since every further image would "
                     "fail the same way\n",
                     text.c_str());
    }
    // Outside the block above because notDone() locks mutex_ itself, and one thread must not lock
    // a std::mutex twice.
    notDone(queue_.drop());
}

void BatchRunner::notDone(std::size_t line) {
    if (line == 0) {
        return;
    }
    const std::lock_guard lock(mutex_);
    firstNotDone_ = firstNotDone_ == 0 ? line : std::min(firstNotDone_, line);
}

bool BatchRunner::stopping() const noexcept {
    // Relaxed order is enough: the flag only tells threads to leave, and the text of the halt is
    // read under mutex_.
    return stopRequested() != 0 || halted_.load(std::memory_order_relaxed);
}

bool BatchRunner::run(const Encoder& encoder, const BatchJob& job) {
    if (!job.problem.empty()) {
        fail(job, "invalid input", job.problem);
        return true;
    }
    const std::optional<ImageFormat> format = settings_.format.empty()
                                                  ? formatFromExtension(job.fileName)
                                                  : formatFromName(settings_.format);
    if (!format) {
        fail(job, "invalid input",
             "cannot tell the image format of '" + printableName(job.fileName) + "'");
        return true;
    }
    try {
        const GenerateResult result = encoder.generate(params_.records(), job.message);
        if (result.code != SVX_OK) {
            fail(job,
                 std::string(returnCodeName(result.code)) + " (code " +
                     std::to_string(result.code) + ")",
                 describeGenerateFailure(result.code, settings_.dialect, settings_.geometry));
            return true;
        }
        // The choice goes by place in the batch, so it does not vary with thread timing: 100 picks
        // messages 100, 200 and so on. The test for 0 comes first because % 0 is undefined.
        const bool verify = settings_.verifyEvery != 0 && job.number % settings_.verifyEvery == 0;
        SymbolOutput(*format, settings_.dotsPerInch)
            .writeQuietly(*result.image, settings_.folder / job.fileName, job.message, verify);
        ++written_;
        verified_ += verify ? 1 : 0;
    } catch (const ToolError& error) {
        if (stopping()) {
            return false; // cut short by the stop, not a failure of the message
        }
        if (error.status() == exitStatus::outputFailed && repeats(error.systemError())) {
            halt(error.what());
            return false;
        }
        fail(job,
             error.status() == exitStatus::verifyFailed ? "verification failed" : "write failed",
             error.what());
    } catch (const std::exception& error) {
        fail(job, "plug-in fault", error.what());
    }
    // A failed job returns true as well: it counts in done_, or finish() would wait for a total
    // never reached.
    return true;
}

void BatchRunner::work(const Encoder& encoder) {
    bool busy = false;
    std::vector<BatchJob> jobs;
    while (queue_.pop(jobs)) {
        if (!busy) {
            busy = true;
            ++busyThreads_;
        }
        for (const BatchJob& job : jobs) {
            if (stopping() || !run(encoder, job)) {
                // The rest of the handful is left too; this line stands for it as long as jobs
                // were submitted in input order.
                notDone(job.line);
                return;
            }
            doneBytes_ += job.inputBytes;
            if (++done_ == total_.load()) {
                // Taking the lock keeps the notice from falling between the test in finish() and
                // its wait.
                const std::lock_guard lock(doneMutex_);
                finished_.notify_all();
            }
        }
    }
}

bool BatchRunner::submit(BatchJob&& job, const Idle& idle) {
    if (workers_.empty()) {
        // The main thread encodes alone, and counts as the one thread that did.
        busyThreads_ = 1;
        if (stopping() || !run(encoders_.front(), job)) {
            notDone(job.line);
            return false;
        }
        doneBytes_ += job.inputBytes;
        ++done_;
        idle();
        return !stopping();
    }
    pendingBytes_ += job.message.size();
    pending_.push_back(std::move(job));
    // Messages of 10 KiB go on at the seventh (70 KiB), short ones at the 64th.
    return pending_.size() < handfulJobs && pendingBytes_ < handfulBytes ? !stopping()
                                                                         : flush(idle);
}

bool BatchRunner::flush(const Idle& idle) {
    if (pending_.empty() || workers_.empty()) {
        return !stopping();
    }
    while (!queue_.push(pending_, idleStep)) {
        idle();
        if (stopping()) {
            // pending_ keeps its jobs here, and finish() reports the first of them as not done.
            return false;
        }
    }
    pendingBytes_ = 0;
    return true;
}

void BatchRunner::stop(int signal) {
    // Kept for the summary alone; stopping() learns of the signal from stopRequested().
    stoppedBy_ = signal;
    notDone(queue_.drop());
}

void BatchRunner::drawProgress(std::optional<std::uint64_t> inputSize) {
    if (!bar_.enabled()) {
        return;
    }
    Progress progress;
    progress.done = done_.load();
    if (total_.load() != noTotal) {
        progress.total = total_.load();
    }
    // The fraction goes by bytes because the number of messages is unknown until the input ends: 3
    // MB done of 12 MB gives 0.25.
    if (inputSize && *inputSize > 0) {
        progress.fraction =
            static_cast<double>(doneBytes_.load()) / static_cast<double>(*inputSize);
    }
    progress.seconds = seconds();
    const std::lock_guard lock(mutex_);
    bar_.draw(progress);
}

BatchSummary BatchRunner::finish(const Idle& idle) {
    flush(idle);
    queue_.close();
    const auto finishedOrStopped = [&] { return done_.load() >= total_.load() || stopping(); };
    // Without a total done_ has nothing to reach, so the loop is skipped and join() does the
    // waiting.
    while (!workers_.empty() && total_.load() != noTotal) {
        std::unique_lock lock(doneMutex_);
        if (finished_.wait_for(lock, idleStep, finishedOrStopped)) {
            break;
        }
        // A worker needs this lock to announce the last job, so it is not held while idle runs.
        lock.unlock();
        idle();
    }
    join();
    {
        const std::lock_guard lock(mutex_);
        bar_.clear();
    }
    BatchSummary summary;
    summary.seconds = seconds();
    summary.written = written_.load();
    summary.verified = verified_.load();
    // Read without the lock, since join() has ended the workers.
    summary.failuresByKind = failures_;
    for (const auto& [kind, count] : failures_) {
        summary.failed += count;
    }
    summary.threads = busyThreads_.load();
    summary.stoppedBy = stoppedBy_;
    if (!pending_.empty()) {
        // This must come before the lock below, which notDone() takes itself.
        notDone(pending_.front().line);
    }
    const std::lock_guard lock(mutex_);
    summary.haltedBy = haltedBy_;
    summary.firstNotDone = firstNotDone_;
    return summary;
}

} // namespace svx::host
