#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sp {

// Work handed to the main thread from other threads. Workers hold it by shared pointer, so a job
// that finishes after its engine has gone posts into a closed queue (and nothing runs) instead of
// into freed memory.
class MainThreadQueue {
public:
    // Thread-safe. Work posted after Close() is dropped.
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        if (!closed_) work_.push_back(std::move(work));
    }
    // Main thread: the work posted so far, in order.
    std::vector<std::function<void()>> Take() {
        std::lock_guard lock(mutex_);
        std::vector<std::function<void()>> out;
        out.swap(work_);
        return out;
    }
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        work_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> work_;
    bool closed_ = false;
};

} // namespace sp
