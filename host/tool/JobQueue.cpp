// Handing batch jobs to the workers in fair shares.
#include "host/tool/JobQueue.h"

#include <algorithm>
#include <iterator>

namespace svx::host {

JobQueue::JobQueue(std::size_t maxJobs, std::size_t maxBytes, std::size_t maxTake,
                   std::size_t workers)
    : maxJobs_(std::max<std::size_t>(maxJobs, 1)), maxBytes_(std::max<std::size_t>(maxBytes, 1)),
      maxTake_(std::max<std::size_t>(maxTake, 1)), workers_(std::max<std::size_t>(workers, 1)) {}

bool JobQueue::push(std::vector<BatchJob>& jobs, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    const auto hasRoom = [&] { return closed_ || (jobs_.size() < maxJobs_ && bytes_ < maxBytes_); };
    if (!room_.wait_for(lock, wait, hasRoom) || closed_) {
        return false;
    }
    for (BatchJob& job : jobs) {
        bytes_ += job.message.size();
        jobs_.push_back(std::move(job));
    }
    jobs.clear();
    lock.unlock();
    ready_.notify_all();
    return true;
}

bool JobQueue::pop(std::vector<BatchJob>& taken) {
    taken.clear();
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return closed_ || !jobs_.empty(); });
    if (jobs_.empty()) {
        return false;
    }
    const std::size_t share =
        std::clamp<std::size_t>((jobs_.size() + workers_ - 1) / workers_, 1, maxTake_);
    const auto end = jobs_.begin() + static_cast<std::ptrdiff_t>(share);
    for (auto job = jobs_.begin(); job != end; ++job) {
        bytes_ -= job->message.size();
    }
    taken.assign(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(end));
    jobs_.erase(jobs_.begin(), end);
    const bool more = !jobs_.empty();
    lock.unlock();
    room_.notify_one();
    if (more) {
        ready_.notify_one();
    }
    return true;
}

void JobQueue::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
}

std::size_t JobQueue::drop() {
    std::size_t firstLine = 0;
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        if (!jobs_.empty()) {
            firstLine = jobs_.front().line;
        }
        jobs_.clear();
        bytes_ = 0;
    }
    ready_.notify_all();
    room_.notify_all();
    return firstLine;
}

} // namespace svx::host
