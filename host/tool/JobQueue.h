// SPDX-License-Identifier: Apache-2.0
// The jobs of a batch on their way from the reading thread to the workers.
#pragma once

#include "host/tool/BatchInput.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace svx::host {

// Bounded in jobs and in message bytes, so memory stays bounded however much input there is:
// the producer waits while either bound is reached, and a push of several jobs is taken whole
// once there is room, overshooting by at most that push. A worker takes its fair share of what
// waits, divided among all workers and at most maxTake, so that a queue operation is not paid
// per message while there is much work, and every worker gets some while any is left. After
// close(), push fails and pop drains what is left; drop() discards it.
//
// Jobs are allocated by the producer, so the jobs a worker is done with travel back on its
// next pop and are freed on the producer's next push, on the producer's thread: freed by the
// workers, every job would lock the producer's malloc arena, which all of them then queue for.
// The jobs wait in a ring that allocates nothing as they come and go.
class JobQueue {
public:
    JobQueue(std::size_t maxJobs, std::size_t maxBytes, std::size_t maxTake, std::size_t workers);

    // Moves all of jobs in when there is room within wait; false (jobs untouched) when the
    // queue stayed full or is closed.
    bool push(std::vector<BatchJob>& jobs, std::chrono::milliseconds wait);

    // Replaces taken, the caller's share from its last pop, with the next share of jobs,
    // waiting for some; false once the queue is closed and empty.
    bool pop(std::vector<BatchJob>& taken);

    // No more jobs; those waiting are still handed out.
    void close();

    // No more jobs, and those waiting are discarded. Returns the input line of the first one
    // discarded, or 0 when none was waiting.
    std::size_t drop();

private:
    void grow(std::size_t size);

    const std::size_t maxJobs_;
    const std::size_t maxBytes_;
    const std::size_t maxTake_;
    const std::size_t workers_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    std::vector<BatchJob> ring_;
    std::size_t head_ = 0;           // the oldest job in ring_
    std::size_t count_ = 0;          // jobs waiting
    std::size_t bytes_ = 0;          // their message bytes
    std::vector<BatchJob> finished_; // done by the workers, for the producer to free
    std::vector<BatchJob> freeing_;  // the producer's: finished_ taken out of the lock
    bool closed_ = false;
};

} // namespace svx::host
