#pragma once

#include "platform/FrameTask.h"

#include <queue>
#include <unordered_map>
#include <vector>

namespace sp {

// Runs the frame tasks of one engine: the wait lists and the resumption of tasks.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once until its first suspension. Stopping a task with a component is the
    // component's own business (Component::StartTask keeps its tasks and stops them).
    TaskHandle Start(FrameTask task);
    // Registers a task without running it yet (Resume runs it); null when the task is empty.
    std::shared_ptr<detail::TaskState> Prepare(FrameTask task);
    void Stop(detail::TaskState& state);
    void StopAll();

    // Frame steps, called by the engine in this order.
    void BeginFrame(uint64_t frame, double gameTime, double realTime); // the frame's clocks
    void RunReady();     // tasks whose asynchronous waits completed
    void RunFrameStep(); // next-frame waits, timers, conditions
    void RunEndOfFrame();

    // Registration (from the awaitables).
    void AddNextFrame(detail::Waiter w) { nextFrame_.push_back({frame_, std::move(w)}); }
    void AddEndOfFrame(detail::Waiter w) { endOfFrame_.push_back(std::move(w)); }
    void AddTimer(double due, bool real, detail::Waiter w);
    void AddCondition(std::function<bool()> condition, detail::Waiter w);
    void AddReady(detail::Waiter w) { ready_.push_back(std::move(w)); }

    void Resume(const std::shared_ptr<detail::TaskState>& state);

    size_t RunningCount() const { return live_.size(); }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    uint64_t Frame() const { return frame_; }

private:
    struct Timer {
        double due;
        uint64_t seq;
        uint64_t frame;
        detail::Waiter waiter;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;
    struct Condition {
        std::function<bool()> test;
        detail::Waiter waiter;
    };

    void Finish(detail::TaskState& state);
    void RunTimers(TimerQueue& queue, double now);

    std::unordered_map<detail::TaskState*, std::shared_ptr<detail::TaskState>> live_;
    std::vector<std::pair<uint64_t, detail::Waiter>> nextFrame_;
    std::vector<detail::Waiter> endOfFrame_, ready_;
    TimerQueue gameTimers_, realTimers_;
    std::vector<Condition> conditions_;
    uint64_t seq_ = 0;
    uint64_t frame_ = 0;
    double gameTime_ = 0, realTime_ = 0;
};

} // namespace sp
