#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace sp {

class FrameTask;

namespace detail {

// One running frame task: the chain of coroutine frames from the started task down to the
// innermost task that it awaits. Only the scheduler owns it; handles watch it weakly.
struct TaskState;

// Something suspended that a wait list will resume: either a frame task (resumed only while it
// still waits for this very registration, so stopped tasks and stale entries are skipped) or a
// plain coroutine (an asynchronous operation), resumed directly.
struct Waiter {
    std::weak_ptr<TaskState> task;
    uint64_t token = 0;
    std::coroutine_handle<> handle;

    bool Stale() const;
    // Task waiters are resumed by the scheduler; plain coroutines inline.
    void Fire() const;
};

template <class P> Waiter MakeWaiter(std::coroutine_handle<P> h);

} // namespace detail

// Controls a started frame task from outside. Empty handles are allowed and do nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    // Stops the task: its coroutine frames are destroyed and it never resumes again. A task that
    // stops itself (directly or by hiding its owner) runs on until its next suspension.
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<detail::TaskState> state_;
};

// A routine that runs a step per frame: a C++ coroutine that suspends on the awaitables below.
// It does nothing until a component starts it (Component::StartTask), the engine starts it
// (Engine::StartTask), or another frame task awaits it (then it runs inside the awaiting task).
class FrameTask {
public:
    struct promise_type {
        detail::TaskState* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        FrameTask get_return_object() {
            return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : handle_(h) {}
    FrameTask(FrameTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~FrameTask() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a frame task from another frame task runs it at once as part of the awaiting task.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

private:
    Handle handle_;
};

namespace detail {

struct TaskState : std::enable_shared_from_this<TaskState> {
    FrameTask root;
    std::coroutine_handle<> leaf;
    uint64_t token = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

template <class P> Waiter MakeWaiter(std::coroutine_handle<P> h) {
    if constexpr (std::is_same_v<P, FrameTask::promise_type>) {
        TaskState* t = h.promise().task;
        t->leaf = h;
        ++t->token;
        return Waiter{t->weak_from_this(), t->token, {}};
    } else {
        return Waiter{{}, 0, h};
    }
}

} // namespace detail

// ---- Awaitables. Each works in frame tasks and in asynchronous operations alike. ----

// Resumes after the current frame's tasks, before the frame is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { Register(detail::MakeWaiter(h)); }
    void await_resume() const noexcept {}
    static void Register(detail::Waiter w);
};

// Resumes in the task step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { Register(detail::MakeWaiter(h)); }
    void await_resume() const noexcept {}
    static void Register(detail::Waiter w);
};

// Resumes once the given seconds of game time (scaled by the time scale) have passed;
// always waits at least until the next frame.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        Register(seconds, false, detail::MakeWaiter(h));
    }
    void await_resume() const noexcept {}
    static void Register(double seconds, bool real, detail::Waiter w);
};

// As Seconds, in real (unscaled) time.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        Seconds::Register(seconds, true, detail::MakeWaiter(h));
    }
    void await_resume() const noexcept {}
};

// Continues at once when the condition already holds, else tests it once per frame.
//
// GCC 12 destroys a lambda written inside a co_await expression twice. That is harmless for
// lambdas that capture only pointers, references and plain numbers, and a double release for any
// capture that owns something (smart pointers, Ref, strings, functions). So a condition passed as
// a temporary must be trivially destructible; name a lambda that owns captures before awaiting it:
//     auto done = [panel] { return !panel || panel->Finished(); };
//     co_await Until(done);
struct Until {
    std::function<bool()> condition;

    template <class F> explicit Until(F&& c) : condition(std::forward<F>(c)) {
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a condition written inside co_await may capture only pointers, references and plain "
                      "values (GCC 12 destroys it twice); name it first");
    }
    // For conditions built outside any co_await expression (While, TaskEnded).
    struct Prepared {};
    Until(Prepared, std::function<bool()> c) : condition(std::move(c)) {}

    bool await_ready() const { return condition(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        Register(std::move(condition), detail::MakeWaiter(h));
    }
    void await_resume() const noexcept {}
    static void Register(std::function<bool()> condition, detail::Waiter w);
};

// Waits for as long as the condition holds (same capture rule as Until).
template <class F> Until While(F&& condition) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "a condition written inside co_await may capture only pointers, references and plain values "
        "(GCC 12 destroys it twice); name it first");
    return Until(Until::Prepared{}, [c = std::function<bool()>(std::forward<F>(condition))] { return !c(); });
}

// Waits until a separately started task has ended (finished or stopped).
inline Until TaskEnded(TaskHandle handle) {
    return Until(Until::Prepared{}, [handle] { return !handle.IsRunning(); });
}

} // namespace sp
