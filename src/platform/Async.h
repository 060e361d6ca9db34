#pragma once

#include "platform/FrameTask.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace sp {

namespace detail {

struct AsyncStateBase {
    bool done = false;
    std::exception_ptr error;
    std::vector<Waiter> waiters;

    void Finish() {
        done = true;
        auto ws = std::move(waiters);
        waiters.clear();
        for (auto& w : ws)
            ResumeWaiter(w);
    }
    // Plain coroutines continue inline; frame tasks continue in the engine's next I/O step.
    static void ResumeWaiter(const Waiter& w);
};

template <class T> struct AsyncState : AsyncStateBase { std::optional<T> value; };
template <> struct AsyncState<void> : AsyncStateBase {};

template <class T> struct AsyncPromiseBase {
    std::shared_ptr<AsyncState<T>> state = std::make_shared<AsyncState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        state->Finish();
    }
};

template <class T> struct AsyncPromise : AsyncPromiseBase<T> {
    template <class U> void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->Finish();
    }
};
template <> struct AsyncPromise<void> : AsyncPromiseBase<void> {
    void return_void() { state->Finish(); }
};

} // namespace detail

// An asynchronous operation with a result of type T (or none). As a coroutine it starts at once
// and runs until its first suspension; its continuations run on the main thread. Any number of
// frame tasks and other operations may await it, also after it has completed.
template <class T> class Async {
public:
    struct promise_type : detail::AsyncPromise<T> {
        Async get_return_object() { return Async(this->state); }
    };

    Async() = default;
    explicit Async(std::shared_ptr<detail::AsyncState<T>> s) : state_(std::move(s)) {}

    template <class U = T>
    requires(!std::is_void_v<U>) static Async FromResult(U value) {
        auto s = std::make_shared<detail::AsyncState<T>>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Async(s);
    }
    static Async Completed() requires std::is_void_v<T> {
        auto s = std::make_shared<detail::AsyncState<T>>();
        s->done = true;
        return Async(s);
    }

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->done; }
    bool Failed() const { return state_ && state_->error; }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

    // The result; rethrows the operation's failure. Only valid once IsDone().
    decltype(auto) Result() const {
        if (!state_ || !state_->done) throw std::logic_error("Async result read before completion");
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    struct Awaiter {
        std::shared_ptr<detail::AsyncState<T>> state;
        bool await_ready() const noexcept { return state->done; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) {
            state->waiters.push_back(detail::MakeWaiter(h));
        }
        decltype(auto) await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return T(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

// The producer side of an Async that is completed by hand (by the HTTP transport, a worker
// thread's result posted to the main thread, a platform callback). Completes at most once.
template <class T> class AsyncSource {
public:
    AsyncSource() : state_(std::make_shared<detail::AsyncState<T>>()) {}

    Async<T> GetAsync() const { return Async<T>(state_); }
    bool IsDone() const { return state_->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        state_->Finish();
    }
    void SetResult() requires std::is_void_v<T> {
        if (state_->done) return;
        state_->Finish();
    }
    void SetException(std::exception_ptr e) {
        if (state_->done) return;
        state_->error = e;
        state_->Finish();
    }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

// A lock with one slot whose waiters get it first come, first served. Lock() is awaited and
// yields a guard that frees the slot (and hands it to the next waiter) when it goes away.
class AsyncLock {
public:
    class Guard {
    public:
        Guard() = default;
        explicit Guard(AsyncLock* lock) : lock_(lock) {}
        Guard(Guard&& o) noexcept : lock_(std::exchange(o.lock_, nullptr)) {}
        Guard& operator=(Guard&& o) noexcept {
            if (this != &o) {
                Release();
                lock_ = std::exchange(o.lock_, nullptr);
            }
            return *this;
        }
        ~Guard() { Release(); }
        void Release() {
            if (lock_) std::exchange(lock_, nullptr)->Unlock();
        }
        bool Holds() const { return lock_ != nullptr; }

    private:
        AsyncLock* lock_ = nullptr;
    };

    struct Awaiter {
        AsyncLock* lock;
        bool await_ready() const noexcept {
            if (lock->locked_) return false;
            lock->locked_ = true;
            return true;
        }
        template <class P> void await_suspend(std::coroutine_handle<P> h) {
            lock->waiters_.push_back(detail::MakeWaiter(h));
        }
        Guard await_resume() const noexcept { return Guard(lock); }
    };

    AsyncLock() = default;
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    Awaiter Lock() { return Awaiter{this}; }
    bool IsLocked() const { return locked_; }
    size_t WaitingCount() const { return waiters_.size(); }

private:
    void Unlock();

    bool locked_ = false;
    std::deque<detail::Waiter> waiters_;
};

} // namespace sp
