#include "core/WaitForTaskCompletion.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sp::test {
namespace {

struct Outcome {
    uint64_t resumedInFrame = 0;
    int value = 0;
    bool failed = false;
};

FrameTask Waiter(Async<int> task, Outcome* out) {
    WaitForTaskCompletion wait(task);
    co_await wait;
    out->resumedInFrame = Time::frameCount();
    out->failed = !wait.task().Valid() || wait.task().Failed();
    if (!out->failed) out->value = wait.task().Result();
}

TEST(WaitForTaskCompletion, WaitsFrameByFrameUntilTheTaskCompletes) {
    TestWorld w;
    AsyncSource<int> source;
    Outcome out;
    TaskHandle task = w.engine.StartTask(Waiter(source.GetAsync(), &out));
    w.Frames(5);
    EXPECT_TRUE(task.IsRunning());
    source.SetResult(42);
    EXPECT_EQ(out.resumedInFrame, 0u); // tested once per frame, not resumed inline
    w.Frame();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(out.resumedInFrame, 6u);
    EXPECT_EQ(out.value, 42);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST(WaitForTaskCompletion, AFailedTaskEndsTheWaitWithOneErrorLine) {
    TestWorld w;
    AsyncSource<int> source;
    Outcome out;
    TaskHandle task = w.engine.StartTask(Waiter(source.GetAsync(), &out));
    source.SetException(std::make_exception_ptr(std::runtime_error("connection reset")));
    w.Frames(3);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(w.log.Texts(LogLevel::Error),
              std::vector<std::string>{"background task failed: connection reset"});
}

TEST(WaitForTaskCompletion, ACompletedTaskGoesOnAtOnce) {
    TestWorld w;
    Outcome out;
    w.Frame();
    TaskHandle task = w.engine.StartTask(Waiter(Async<int>::FromResult(7), &out));
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(out.value, 7);
    EXPECT_EQ(out.resumedInFrame, 1u);
}

TEST(WaitForTaskCompletion, WorksForTasksWithoutResultAndInsideAsynchronousOperations) {
    TestWorld w;
    AsyncSource<void> source;
    auto op = [](Async<void> inner) -> Async<int> {
        co_await WaitForTaskCompletion(inner);
        co_return inner.Failed() ? -1 : 1;
    }(source.GetAsync());
    w.Frames(2);
    EXPECT_FALSE(op.IsDone());
    source.SetException(std::make_exception_ptr(std::runtime_error("disk full")));
    w.Frame();
    ASSERT_TRUE(op.IsDone());
    EXPECT_EQ(op.Result(), -1);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 1);
}

TEST(WaitForTaskCompletion, ANeverStartedTaskIsReportedInsteadOfWaitedForForever) {
    TestWorld w;
    Outcome out;
    TaskHandle task = w.engine.StartTask(Waiter(Async<int>(), &out));
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(w.log.Texts(LogLevel::Error),
              std::vector<std::string>{"background task failed: there is no task to wait for"});
}

} // namespace
} // namespace sp::test
