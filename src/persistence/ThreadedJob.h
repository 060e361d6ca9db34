#pragma once

#include "platform/WorkerPool.h"

#include <functional>
#include <memory>
#include <string>

namespace sp {

// A piece of background work on the worker pool. Start logs "<Type> queued"; on the worker it
// logs "<Type> running on <tid>", runs ThreadFunction and calls the callback there (on the
// worker); when the job is finally released it logs "<Type> with tid: <tid> collected".
// Jobs are owned by shared pointers; the pool holds one until the job has run.
class ThreadedJob : public std::enable_shared_from_this<ThreadedJob> {
public:
    virtual ~ThreadedJob();

    std::function<void()> Callback;
    int trackedTid = -1; // the worker's thread number, −1 until the job runs

    void Start(std::function<void()> callback, WorkerPool& pool = WorkerPool::Shared());

    // A small number per thread, given in the order threads first ask (1, 2, ...).
    static int CurrentThreadId();

protected:
    virtual void ThreadFunction() = 0;

private:
    void Run();
    std::string typeName_; // set by Start
};

} // namespace sp
