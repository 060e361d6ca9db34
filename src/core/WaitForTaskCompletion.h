#pragma once

#include "platform/Async.h"

#include <exception>

namespace sp {

namespace detail {
void LogTaskFailure(std::exception_ptr error);
void LogMissingTask();
} // namespace detail

// Lets a frame task (or an asynchronous operation) wait for a background task:
//     co_await WaitForTaskCompletion(client.GetTime());
// The wait is tested once per frame. When the task has failed, its failure is logged as one
// error line; either way the waiting code goes on and inspects the task's result itself.
template <class T> class WaitForTaskCompletion {
public:
    explicit WaitForTaskCompletion(Async<T> task) : task_(std::move(task)) {}

    const Async<T>& task() const { return task_; }

    bool await_ready() const { return !task_.Valid() || task_.IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        Until::Register([task = task_] { return task.IsDone(); }, detail::MakeWaiter(h));
    }
    void await_resume() const {
        if (!task_.Valid())
            detail::LogMissingTask();
        else if (task_.Failed())
            detail::LogTaskFailure(task_.Error());
    }

private:
    Async<T> task_;
};

} // namespace sp
