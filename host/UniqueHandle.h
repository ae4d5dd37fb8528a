// SPDX-License-Identifier: Apache-2.0
// Sole ownership of a resource the plug-in or the system hands out: the move operations of
// every move-only handle of the host library, written once.
#pragma once

#include <utility>

namespace svx::host {

// Resource is a small value type: value-initialised it holds nothing, held() says whether it
// holds something, and release() gives a held resource back. The handle releases what it holds
// exactly once, when destroyed or assigned over; a handle moved from holds nothing.
template <class Resource>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Resource resource) noexcept : resource_(resource) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept
        : resource_(std::exchange(other.resource_, Resource{})) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            resource_ = std::exchange(other.resource_, Resource{});
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    const Resource& get() const noexcept { return resource_; }

private:
    void reset() noexcept {
        if (resource_.held()) {
            resource_.release();
        }
        resource_ = Resource{};
    }

    Resource resource_{};
};

} // namespace svx::host
