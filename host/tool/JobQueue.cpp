// SPDX-License-Identifier: Apache-2.0
// Handing batch jobs to the workers in fair shares.
#include "host/tool/JobQueue.h"

#include <algorithm>

namespace svx::host {

JobQueue::JobQueue(std::size_t maxJobs, std::size_t maxBytes, std::size_t maxTake,
                   std::size_t workers)
    : maxJobs_(std::max<std::size_t>(maxJobs, 1)), maxBytes_(std::max<std::size_t>(maxBytes, 1)),
      maxTake_(std::max<std::size_t>(maxTake, 1)), workers_(std::max<std::size_t>(workers, 1)),
      ring_(maxJobs_ + maxTake_) {
    finished_.reserve(ring_.size());
    freeing_.reserve(ring_.size());
}

void JobQueue::grow(std::size_t size) {
    std::vector<BatchJob> bigger(size);
    for (std::size_t i = 0; i < count_; ++i) {
        bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
    }
    ring_.swap(bigger);
    head_ = 0;
}

bool JobQueue::push(std::vector<BatchJob>& jobs, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    const auto hasRoom = [&] { return closed_ || (count_ < maxJobs_ && bytes_ < maxBytes_); };
    if (!room_.wait_for(lock, wait, hasRoom) || closed_) {
        return false;
    }
    if (count_ + jobs.size() > ring_.size()) {
        grow(count_ + jobs.size());
    }
    for (BatchJob& job : jobs) {
        bytes_ += job.message.size();
        ring_[(head_ + count_++) % ring_.size()] = std::move(job);
    }
    jobs.clear();
    freeing_.swap(finished_);
    lock.unlock();
    ready_.notify_all();
    freeing_.clear();
    return true;
}

bool JobQueue::pop(std::vector<BatchJob>& taken) {
    taken.reserve(maxTake_);
    std::unique_lock lock(mutex_);
    for (BatchJob& job : taken) {
        finished_.push_back(std::move(job));
    }
    taken.clear();
    ready_.wait(lock, [&] { return closed_ || count_ != 0; });
    if (count_ == 0) {
        return false;
    }
    const std::size_t share =
        std::clamp<std::size_t>((count_ + workers_ - 1) / workers_, 1, maxTake_);
    for (std::size_t i = 0; i < share; ++i) {
        BatchJob& job = ring_[head_];
        bytes_ -= job.message.size();
        taken.push_back(std::move(job));
        head_ = (head_ + 1) % ring_.size();
    }
    count_ -= share;
    const bool more = count_ != 0;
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
        if (count_ != 0) {
            firstLine = ring_[head_].line;
        }
        for (; count_ != 0; --count_) {
            ring_[head_] = BatchJob{};
            head_ = (head_ + 1) % ring_.size();
        }
        bytes_ = 0;
    }
    ready_.notify_all();
    room_.notify_all();
    return firstLine;
}

} // namespace svx::host
