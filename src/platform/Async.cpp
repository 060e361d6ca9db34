#include "platform/Async.h"

#include "platform/Engine.h"

namespace sp {

void detail::AsyncStateBase::ResumeWaiter(const Waiter& w) {
    if (w.handle)
        w.handle.resume();
    else
        Engine::Current().scheduler().AddReady(w);
}

void AsyncLock::Unlock() {
    // The slot passes straight to the first waiter that is still waiting (stopped tasks are
    // skipped), which continues at once, so that the slot is never held by nobody.
    while (!waiters_.empty()) {
        detail::Waiter next = std::move(waiters_.front());
        waiters_.pop_front();
        if (next.Stale()) continue;
        next.Fire();
        return;
    }
    locked_ = false;
}

} // namespace sp
