// A queue of bounded length between one producer and many consumers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace svx::host {

// The producer waits while the queue is full, so memory stays bounded however much input there
// is; consumers wait while it is empty. After close(), push fails and pop drains what is left.
template <typename T>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

    // Moves item in when there is room within wait; false (item untouched) when the queue
    // stayed full or is closed.
    bool push(T& item, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        if (!room_.wait_for(lock, wait, [&] { return closed_ || items_.size() < capacity_; }) ||
            closed_) {
            return false;
        }
        items_.push_back(std::move(item));
        lock.unlock();
        ready_.notify_one();
        return true;
    }

    // The next item; nothing once the queue is closed and empty.
    std::optional<T> pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) {
            return std::nullopt;
        }
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        lock.unlock();
        room_.notify_one();
        return item;
    }

    // No more items; with drop, the waiting ones are discarded too.
    void close(bool drop = false) {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
            if (drop) {
                items_.clear();
            }
        }
        ready_.notify_all();
        room_.notify_all();
    }

private:
    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    std::deque<T> items_;
    bool closed_ = false;
};

} // namespace svx::host
