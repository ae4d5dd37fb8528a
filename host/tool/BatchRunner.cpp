// The worker threads of svxhost batch.
#include "host/tool/BatchRunner.h"

#include "host/HostError.h"
#include "host/ReturnCodes.h"
#include "host/tool/ExitStatus.h"
#include "host/tool/StopSignals.h"
#include "host/tool/SymbolOutput.h"
#include "host/tool/ToolError.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace svx::host {

namespace {

using namespace std::chrono_literals;

// Jobs submitted on the caller's thread are gathered into handfuls, pushed through the bounded
// queue and encoded by worker threads, each with its own encoder. Counts are kept in atomics,
// while the failure tally and the progress bar share mutex_. The caller submits jobs, flushes when
// the input pauses, gives the total through inputEnded and then calls finish, which joins the
// workers before reading the tallies. A stop request is polled between jobs and during waits. If
// no worker could start, submit encodes on the calling thread instead.
constexpr auto idleStep = 100ms;

// Jobs travel in handfuls of up to this many, or this many message bytes.
constexpr std::size_t handfulJobs = 64;
constexpr std::size_t handfulBytes = 64 * 1024;

// Enough handfuls waiting that no worker runs dry between two reads of the input, few enough
// that the queue's memory does not matter: a handful holds about 64 KiB of messages, plus at
// most one long line.
std::size_t queueCapacity(unsigned threads) {
    // With 8 threads this is 20 handfuls, so at most 1280 jobs wait in the queue.
    return 4 + 2 * static_cast<std::size_t>(threads);
}

} // namespace

// Keeps references to params and settings, so both must outlive the runner. A thread count of 0 is
// treated as 1. All encoders are in place before the first thread starts, because each worker
// holds a reference into encoders_ that a later reallocation would invalidate.
BatchRunner::BatchRunner(const SVXInterfaceTable& table, const ParamListBuilder& params,
                         const BatchSettings& settings)
    : params_(params), settings_(settings), queue_(queueCapacity(settings.threads)),
      bar_(settings.progress) {
    for (unsigned t = 0; t < std::max(1u, settings.threads); ++t) {
        encoders_.emplace_back(table);
    }
    encoders_.front().generate(params.records(), {});
    // The clock starts after the encoders are set up, so their cost does not count in the reported
    // seconds.
    start_ = std::chrono::steady_clock::now();
    try {
        for (const Encoder& encoder : encoders_) {
            workers_.emplace_back([this, &encoder] { work(encoder); });
        }
    } catch (const std::system_error& error) {
        // A failed emplace_back leaves workers_ with just the threads that started, and submit and
        // flush choose their path by whether it is empty.
        std::fprintf(stderr, "svxhost: started %zu of %zu worker threads (%s); going on with %s\n",
                     workers_.size(), encoders_.size(), error.code().message().c_str(),
                     workers_.empty() ? "the main thread alone" : "those");
    }
}

BatchRunner::~BatchRunner() {
    // Closing wakes workers blocked in pop, which would otherwise never return, and dropping the
    // backlog keeps join from waiting for it.
    queue_.close(true);
    join();
}

void BatchRunner::join() noexcept {
    for (std::thread& worker : workers_) {
        // The destructor joins again after finish has done so; threads already joined are skipped.
        if (worker.joinable()) {
            worker.join();
        }
    }
}

double BatchRunner::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Runs on any worker, so one lock covers clearing the bar, printing and counting; messages do not
// land on a drawn bar. A new kind starts at zero in the map.
void BatchRunner::fail(const BatchJob& job, const std::string& kind, const std::string& text) {
    const std::lock_guard lock(mutex_);
    bar_.clear();
    std::fprintf(stderr, "svxhost: line %zu: %s\n", job.line, text.c_str());
    ++failures_[kind];
}

void BatchRunner::run(const Encoder& encoder, const BatchJob& job) {
    if (!job.problem.empty()) {
        fail(job, "invalid input", job.problem);
        return;
    }
    const std::optional<ImageFormat> format = settings_.format.empty()
                                                  ? formatFromExtension(job.fileName)
                                                  : formatFromName(settings_.format);
    if (!format) {
        fail(job, "invalid input",
             "cannot tell the image format of '" + printableName(job.fileName) + "'");
        return;
    }
    try {
        const GenerateResult result = encoder.generate(params_.records(), job.message);
        if (result.code != SVX_OK) {
            fail(job,
                 std::string(returnCodeName(result.code)) + " (code " +
                     std::to_string(result.code) + ")",
                 describeReturnCode(result.code));
            return;
        }
        // With verifyEvery 10, messages 10, 20 and 30 are verified. Zero is tested first because a
        // remainder by zero is undefined.
        const bool verify = settings_.verifyEvery != 0 && job.number % settings_.verifyEvery == 0;
        SymbolOutput(*format, settings_.dotsPerInch)
            .write(*result.image, settings_.folder / job.fileName, job.message, verify);
        // Reached when write did not throw, so a message that fails verification counts as failed
        // and not as written.
        ++written_;
        verified_ += verify ? 1 : 0;
    } catch (const ToolError& error) {
        if (stopRequested() != 0) {
            return; // cut short by the stop, not a failure of the message
        }
        fail(job,
             error.status() == exitStatus::verifyFailed ? "verification failed" : "write failed",
             error.what());
    } catch (const std::exception& error) {
        // An exception leaving a thread would end the process, so it becomes a failure of this one
        // job.
        fail(job, "plug-in fault", error.what());
    }
}

void BatchRunner::work(const Encoder& encoder) {
    bool busy = false;
    while (std::optional<std::vector<BatchJob>> handful = queue_.pop()) {
        if (!busy) {
            busy = true;
            ++busyThreads_;
        }
        for (const BatchJob& job : *handful) {
            // The rest of the handful is abandoned uncounted, so done_ may never reach total_;
            // finish therefore tests the stop request too.
            if (stopRequested() != 0) {
                return;
            }
            run(encoder, job);
            doneBytes_ += job.inputBytes;
            // Until inputEnded, total_ is the largest size_t and cannot match. If the last job is
            // done before the total is known, nobody is notified, and finish finds the counts
            // equal by itself. Failed jobs count as done.
            if (++done_ == total_.load()) {
                const std::lock_guard lock(doneMutex_);
                finished_.notify_all();
            }
        }
    }
}

bool BatchRunner::submit(BatchJob&& job, const Idle& idle) {
    if (workers_.empty()) {
        if (stopRequested() == 0) {
            run(encoders_.front(), job);
            doneBytes_ += job.inputBytes;
            ++done_;
        }
        idle();
        return stopRequested() == 0;
    }
    // The size is read before the job is moved away.
    pendingBytes_ += job.message.size();
    pending_.push_back(std::move(job));
    // The limits are tested after adding, so the 64th job, or the one that brings the bytes to
    // 65536, sends the handful off.
    return pending_.size() < handfulJobs && pendingBytes_ < handfulBytes ? stopRequested() == 0
                                                                         : flush(idle);
}

bool BatchRunner::flush(const Idle& idle) {
    if (pending_.empty() || workers_.empty()) {
        return stopRequested() == 0;
    }
    // A push that times out leaves pending_ untouched, so the same jobs are tried again after
    // idle.
    while (!queue_.push(pending_, idleStep)) {
        idle();
        if (stopRequested() != 0) {
            return false;
        }
    }
    // A moved-from vector has unspecified contents; clearing makes it usable for the next handful.
    pending_.clear();
    pendingBytes_ = 0;
    return true;
}

void BatchRunner::stop(int signal) {
    stoppedBy_ = signal;
    queue_.close(true);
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
    // An unknown or zero input size leaves the fraction unset, which also avoids dividing by zero.
    if (inputSize && *inputSize > 0) {
        progress.fraction =
            static_cast<double>(doneBytes_.load()) / static_cast<double>(*inputSize);
    }
    progress.seconds = seconds();
    const std::lock_guard lock(mutex_);
    bar_.draw(progress);
}

BatchSummary BatchRunner::finish(const Idle& idle) {
    // The last partial handful must go in before close, after which push fails.
    flush(idle);
    queue_.close();
    const auto finishedOrStopped = [&] {
        return done_.load() >= total_.load() || stopRequested() != 0;
    };
    while (!workers_.empty() && total_.load() != noTotal) {
        std::unique_lock lock(doneMutex_);
        if (finished_.wait_for(lock, idleStep, finishedOrStopped)) {
            break;
        }
        // Idle runs unlocked so that a worker finishing the last job is not held up on doneMutex_.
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
    // No lock is needed for the tally here, since the workers have been joined.
    summary.failuresByKind = failures_;
    for (const auto& [kind, count] : failures_) {
        summary.failed += count;
    }
    // The count stays 0 when the calling thread did the encoding, and that thread is reported as
    // one.
    summary.threads = std::max(1u, busyThreads_.load());
    summary.stoppedBy = stoppedBy_;
    return summary;
}

} // namespace svx::host
