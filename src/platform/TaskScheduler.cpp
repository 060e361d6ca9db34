#include "platform/TaskScheduler.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace sp {

namespace detail {

bool Waiter::Stale() const {
    if (handle) return false;
    auto t = task.lock();
    return !t || t->stopped || t->finished || t->token != token;
}

void Waiter::Fire() const {
    if (Stale()) return;
    if (handle) {
        handle.resume();
        return;
    }
    Engine::Current().scheduler().Resume(task.lock());
}

} // namespace detail

std::coroutine_handle<>
FrameTask::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        p.task->leaf = p.continuation;
        return p.continuation;
    }
    p.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> FrameTask::ChildAwaiter::await_suspend(Handle parent) noexcept {
    detail::TaskState* t = parent.promise().task;
    child.promise().task = t;
    child.promise().continuation = parent;
    t->leaf = child;
    return child;
}

void TaskHandle::Stop() {
    if (auto s = state_.lock()) Engine::Current().scheduler().Stop(*s);
}

bool TaskHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

void EndOfFrame::Register(detail::Waiter w) {
    Engine::Current().scheduler().AddEndOfFrame(std::move(w));
}
void NextFrame::Register(detail::Waiter w) {
    Engine::Current().scheduler().AddNextFrame(std::move(w));
}
void Seconds::Register(double seconds, bool real, detail::Waiter w) {
    auto& s = Engine::Current().scheduler();
    s.AddTimer((real ? s.RealTime() : s.GameTime()) + seconds, real, std::move(w));
}
void Until::Register(std::function<bool()> condition, detail::Waiter w) {
    Engine::Current().scheduler().AddCondition(std::move(condition), std::move(w));
}

TaskScheduler::~TaskScheduler() {
    StopAll();
}

TaskHandle TaskScheduler::Start(FrameTask task) {
    auto state = Prepare(std::move(task));
    if (!state) return {};
    TaskHandle handle(state);
    Resume(state);
    return handle;
}

std::shared_ptr<detail::TaskState> TaskScheduler::Prepare(FrameTask task) {
    if (task.Done()) return nullptr;
    auto state = std::make_shared<detail::TaskState>();
    state->root = std::move(task);
    state->root.handle().promise().task = state.get();
    state->leaf = state->root.handle();
    live_.emplace(state.get(), state);
    return state;
}

void TaskScheduler::Resume(const std::shared_ptr<detail::TaskState>& keep) {
    detail::TaskState& s = *keep;
    if (s.stopped || s.finished || s.running) return;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.finished || s.stopped) Finish(s);
}

void TaskScheduler::Stop(detail::TaskState& s) {
    if (s.stopped || s.finished) return;
    s.stopped = true;
    if (!s.running) Finish(s);
}

void TaskScheduler::StopAll() {
    while (!live_.empty()) {
        auto it = live_.begin();
        auto keep = it->second;
        keep->stopped = true;
        Finish(*keep);
    }
}

void TaskScheduler::Finish(detail::TaskState& s) {
    auto it = live_.find(&s);
    if (it == live_.end()) return;
    auto keep = it->second;
    live_.erase(it);
    if (!s.stopped && s.root.handle() && s.root.handle().promise().error) {
        try {
            std::rethrow_exception(s.root.handle().promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("frame task failed: ") + e.what());
        } catch (...) {
            Log::Error("frame task failed with an unknown error");
        }
    }
    s.finished = true;
    s.root.Reset();
}

void TaskScheduler::AddTimer(double due, bool real, detail::Waiter w) {
    (real ? realTimers_ : gameTimers_).push(Timer{due, seq_++, frame_, std::move(w)});
}

void TaskScheduler::AddCondition(std::function<bool()> condition, detail::Waiter w) {
    conditions_.push_back({std::move(condition), std::move(w)});
}

void TaskScheduler::RunReady() {
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& w : batch)
        w.Fire();
}

void TaskScheduler::RunTimers(TimerQueue& queue, double now) {
    std::vector<Timer> later;
    while (!queue.empty() && queue.top().due <= now) {
        Timer t = queue.top();
        queue.pop();
        if (t.frame >= frame_) {
            later.push_back(std::move(t)); // registered during this very step: next frame at the earliest
            continue;
        }
        t.waiter.Fire();
    }
    for (auto& t : later)
        queue.push(std::move(t));
}

void TaskScheduler::BeginFrame(uint64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

void TaskScheduler::RunFrameStep() {
    auto next = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& [frame, w] : next) {
        if (frame >= frame_)
            nextFrame_.push_back({frame, std::move(w)}); // asked for during this frame
        else
            w.Fire();
    }

    RunTimers(gameTimers_, gameTime_);
    RunTimers(realTimers_, realTime_);

    auto conditions = std::move(conditions_);
    conditions_.clear();
    std::vector<Condition> keep;
    keep.reserve(conditions.size());
    for (auto& c : conditions) {
        if (c.waiter.Stale()) continue;
        bool met = false;
        try {
            met = c.test();
        } catch (const std::exception& e) {
            Log::Error(std::string("frame task condition failed: ") + e.what());
            if (auto t = c.waiter.task.lock()) Stop(*t);
            continue;
        }
        if (met)
            c.waiter.Fire();
        else
            keep.push_back(std::move(c));
    }
    // Conditions registered while this step ran come after the ones that are still waiting.
    for (auto& c : conditions_)
        keep.push_back(std::move(c));
    conditions_ = std::move(keep);
}

void TaskScheduler::RunEndOfFrame() {
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : batch)
        w.Fire();
}

} // namespace sp
