#include "platform/Async.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <thread>

namespace sp::test {
namespace {

Async<int> Doubled(Async<int> input) {
    int v = co_await input;
    co_return v * 2;
}

Async<int> AfterRealDelay(double seconds, int value) {
    co_await RealSeconds(seconds);
    co_return value;
}

TEST(Async, OperationsChainInlineAndFrameTasksResumeInTheIoStep) {
    TestWorld w;
    AsyncSource<int> source;
    Async<int> doubled = Doubled(source.GetAsync());
    int seen = 0;
    uint64_t seenFrame = 0;
    w.engine.StartTask([](Async<int> a, int* out, uint64_t* frame) -> FrameTask {
        *out = co_await a;
        *frame = Engine::Current().time().frameCount;
    }(doubled, &seen, &seenFrame));
    w.Frame();
    source.SetResult(21);
    EXPECT_TRUE(doubled.IsDone()) << "operations awaiting operations continue at once";
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(seen, 0) << "frame tasks continue from the frame loop";
    w.Frame();
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(seenFrame, 2u);
}

TEST(Async, DelaysUseTheRealTimeClock) {
    TestWorld w;
    w.engine.SetTimeScale(0);
    Async<int> a = AfterRealDelay(5.0, 9);
    w.RunFor(4.9);
    EXPECT_FALSE(a.IsDone());
    w.RunFor(0.2);
    ASSERT_TRUE(a.IsDone());
    EXPECT_EQ(a.Result(), 9);
}

TEST(Async, ResultsPostedFromAWorkerThreadArriveOnTheMainThread) {
    TestWorld w;
    AsyncSource<std::thread::id> source;
    std::thread worker(
        [&] { w.engine.PostToMainThread([&] { source.SetResult(std::this_thread::get_id()); }); });
    worker.join();
    EXPECT_FALSE(source.IsDone());
    w.Frame();
    ASSERT_TRUE(source.GetAsync().IsDone());
    EXPECT_EQ(source.GetAsync().Result(), std::this_thread::get_id());
}

TEST(Async, FailuresReachTheAwaiter) {
    TestWorld w;
    AsyncSource<int> source;
    Async<int> doubled = Doubled(source.GetAsync());
    source.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_TRUE(doubled.Failed());
    EXPECT_THROW(doubled.Result(), std::runtime_error);
}

TEST(Async, AStoppedTaskIsNotResumedByTheOperationItAwaited) {
    TestWorld w;
    AsyncSource<int> source;
    bool resumed = false;
    TaskHandle h = w.engine.StartTask([](Async<int> a, bool* r) -> FrameTask {
        co_await a;
        *r = true;
    }(source.GetAsync(), &resumed));
    h.Stop();
    source.SetResult(1);
    w.Frames(2);
    EXPECT_FALSE(resumed);
}

Async<void> Locked(AsyncLock* lock, std::vector<std::string>* log, std::string name,
                   AsyncSource<void>* gate) {
    auto guard = co_await lock->Lock();
    log->push_back(name + " in");
    if (gate) co_await gate->GetAsync();
    log->push_back(name + " out");
}

TEST(AsyncLock, OneHolderAtATimeFirstComeFirstServed) {
    TestWorld w;
    AsyncLock lock;
    std::vector<std::string> log;
    AsyncSource<void> gate;
    Locked(&lock, &log, "a", &gate);
    Locked(&lock, &log, "b", nullptr);
    Locked(&lock, &log, "c", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a in"}));
    EXPECT_EQ(lock.WaitingCount(), 2u);
    gate.SetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(lock.IsLocked());
}

TEST(AsyncLock, AStoppedWaiterIsSkippedAndTheSlotIsNotLost) {
    TestWorld w;
    AsyncLock lock;
    std::vector<std::string> log;
    AsyncSource<void> gate;
    Locked(&lock, &log, "a", &gate);
    TaskHandle waiting = w.engine.StartTask([](AsyncLock* l, std::vector<std::string>* lg) -> FrameTask {
        auto guard = co_await l->Lock();
        lg->push_back("task in");
    }(&lock, &log));
    Locked(&lock, &log, "c", nullptr);
    waiting.Stop();
    gate.SetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"a in", "a out", "c in", "c out"}));
    EXPECT_FALSE(lock.IsLocked());
}

} // namespace
} // namespace sp::test
