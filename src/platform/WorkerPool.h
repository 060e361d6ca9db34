#pragma once

#include "platform/Async.h"
#include "platform/Engine.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sp {

// Worker threads for file jobs. Jobs run in the order given when there is one worker; results
// meant for game state go back through Engine::PostToMainThread (RunAsync does that).
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads = 2);
    ~WorkerPool(); // finishes the queued jobs, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(std::function<void()> job);
    // Blocks until every job queued so far has finished (tests, shutdown).
    void WaitIdle();
    // Waits at most the given milliseconds for the pool to become idle; true when it is.
    bool WaitIdleFor(int milliseconds);
    bool Busy();

    // Runs work on a worker; the Async completes on the main thread in the next I/O step, with
    // the work's result or its failure.
    template <class F> auto RunAsync(F work) -> Async<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        AsyncSource<R> source;
        std::shared_ptr<MainThreadQueue> engine = Engine::Current().MainThread();
        Run([source, engine, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    engine->Post([source]() mutable { source.SetResult(); });
                } else {
                    auto result = std::make_shared<R>(work());
                    engine->Post([source, result]() mutable { source.SetResult(std::move(*result)); });
                }
            } catch (...) {
                auto e = std::current_exception();
                engine->Post([source, e]() mutable { source.SetException(e); });
            }
        });
        return source.GetAsync();
    }

    // The game's shared pool (created on first use, two workers; counted as work in flight, see
    // IoActivity).
    static WorkerPool& Shared();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    unsigned busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace sp
