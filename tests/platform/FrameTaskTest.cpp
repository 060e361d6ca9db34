#include "platform/Async.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

class Host : public Component {};

FrameTask CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

TEST(FrameTask, RunsAtOnceUntilItsFirstSuspension) {
    TestWorld w;
    Host* host = w.Spawn<Host>("Host");
    int counter = 0;
    host->StartTask(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    w.Frames(3);
    EXPECT_EQ(counter, 4);
}

TEST(FrameTask, StopsWhenItsOwnerIsHiddenOrDestroyed) {
    TestWorld w;
    Host* host = w.Spawn<Host>("Host");
    int counter = 0;
    TaskHandle handle = host->StartTask(CountFrames(&counter));
    host->object().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    w.Frames(3);
    EXPECT_EQ(counter, 1);
    host->object().SetActive(true); // showing again does not restart it
    w.Frames(2);
    EXPECT_EQ(counter, 1);

    int other = 0;
    TaskHandle second = host->StartTask(CountFrames(&other));
    Component::Destroy(&host->object());
    w.Frame(); // runs once more this frame, then the owner goes
    w.Frames(2);
    EXPECT_EQ(other, 2);
    EXPECT_FALSE(second.IsRunning());
}

TEST(FrameTask, ATaskThatHidesItsOwnOwnerRunsOnToItsNextSuspension) {
    TestWorld w;
    Host* host = w.Spawn<Host>("Host");
    std::vector<int> steps;
    auto task = [](Host* h, std::vector<int>* s) -> FrameTask {
        s->push_back(1);
        h->object().SetActive(false);
        s->push_back(2);
        co_await NextFrame();
        s->push_back(3);
    };
    TaskHandle handle = host->StartTask(task(host, &steps));
    w.Frames(2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(FrameTask, StartingOnAnInactiveComponentIsRefused) {
    TestWorld w;
    Host* host = w.Spawn<Host>("Host");
    host->object().SetActive(false);
    int counter = 0;
    EXPECT_FALSE(host->StartTask(CountFrames(&counter)));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "frame task not started: 'Host' is inactive"));
}

TEST(FrameTask, SecondsCountGameTimeAndRealSecondsIgnoreTheScale) {
    TestWorld w;
    double gameDone = -1, realDone = -1;
    w.engine.StartTask([](TestWorld* tw, double* out) -> FrameTask {
        co_await Seconds(1.0);
        *out = tw->engine.time().unscaledTime;
    }(&w, &gameDone));
    w.engine.StartTask([](TestWorld* tw, double* out) -> FrameTask {
        co_await RealSeconds(1.0);
        *out = tw->engine.time().unscaledTime;
    }(&w, &realDone));
    w.engine.SetTimeScale(0.5f);
    w.RunFor(2.5);
    EXPECT_NEAR(realDone, 1.0, 0.02);
    EXPECT_NEAR(gameDone, 2.0, 0.02);
}

TEST(FrameTask, ZeroSecondsStillWaitsForTheNextFrame) {
    TestWorld w;
    std::vector<uint64_t> frames;
    w.engine.StartTask([](TestWorld* tw, std::vector<uint64_t>* f) -> FrameTask {
        for (int i = 0; i < 3; ++i) {
            co_await Seconds(0);
            f->push_back(tw->engine.time().frameCount);
        }
    }(&w, &frames));
    w.Frames(4);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(FrameTask, EndOfFrameComesAfterTheFramesTasks) {
    TestWorld w;
    std::vector<std::string> order;
    w.engine.StartTask([](std::vector<std::string>* o) -> FrameTask {
        co_await EndOfFrame();
        o->push_back("end");
        co_await EndOfFrame(); // asked for in the end step: the next frame's end step
        o->push_back("end2");
    }(&order));
    w.engine.StartTask([](std::vector<std::string>* o) -> FrameTask {
        co_await NextFrame();
        o->push_back("task");
    }(&order));
    w.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "end"}));
    w.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "end", "end2"}));
}

TEST(FrameTask, UntilAndWhileTestOncePerFrame) {
    TestWorld w;
    int tests = 0;
    bool flag = false, untilDone = false, whileDone = false;
    w.engine.StartTask([](int* t, bool* f, bool* done) -> FrameTask {
        co_await Until([=] {
            ++*t;
            return *f;
        });
        *done = true;
    }(&tests, &flag, &untilDone));
    w.engine.StartTask([](bool* f, bool* done) -> FrameTask {
        co_await While([=] { return !*f; });
        *done = true;
    }(&flag, &whileDone));
    EXPECT_EQ(tests, 1);
    w.Frames(3);
    EXPECT_EQ(tests, 4);
    flag = true;
    w.Frame();
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(whileDone);
    bool immediate = false;
    w.engine.StartTask([](bool* d) -> FrameTask {
        co_await Until([] { return true; });
        *d = true;
    }(&immediate));
    EXPECT_TRUE(immediate) << "a condition that already holds does not cost a frame";
}

FrameTask Child(std::vector<std::string>* log, bool fail) {
    log->push_back("child start");
    co_await NextFrame();
    if (fail) throw std::runtime_error("child broke");
    log->push_back("child end");
}

TEST(FrameTask, AwaitingAnotherTaskRunsItInsideAndPassesFailuresUp) {
    TestWorld w;
    std::vector<std::string> log;
    Host* host = w.Spawn<Host>("Host");
    host->StartTask([](std::vector<std::string>* l) -> FrameTask {
        co_await Child(l, false);
        l->push_back("parent after");
        try {
            co_await Child(l, true);
        } catch (const std::exception& e) {
            l->push_back(std::string("caught ") + e.what());
        }
    }(&log));
    w.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after", "child start",
                                             "caught child broke"}));
}

TEST(FrameTask, AFailingTaskIsLoggedAndEnds) {
    TestWorld w;
    std::vector<std::string> log;
    TaskHandle h = w.engine.StartTask(Child(&log, true));
    w.Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "frame task failed: child broke"));
}

TEST(FrameTask, StoppingAParentDestroysTheAwaitedChild) {
    TestWorld w;
    std::vector<std::string> log;
    TaskHandle h = w.engine.StartTask([](std::vector<std::string>* l) -> FrameTask {
        co_await Child(l, false);
        l->push_back("parent after");
    }(&log));
    h.Stop();
    w.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    EXPECT_EQ(w.engine.scheduler().RunningCount(), 0u);
}

TEST(FrameTask, AwaitingASeparatelyStartedTaskWaitsForItsEnd) {
    TestWorld w;
    int counter = 0;
    TaskHandle counting = w.engine.StartTask(CountFrames(&counter));
    bool after = false;
    w.engine.StartTask([](TaskHandle other, bool* a) -> FrameTask {
        co_await TaskEnded(other);
        *a = true;
    }(counting, &after));
    w.Frames(2);
    EXPECT_FALSE(after);
    counting.Stop();
    w.Frame();
    EXPECT_TRUE(after);
}

} // namespace
} // namespace sp::test

namespace sp::test {
namespace {

// A condition that owns something is named before it is awaited (see Until); its captures are
// then released exactly once, however the wait ends.
TEST(FrameTask, ANamedConditionReleasesWhatItOwnsOnce) {
    TestWorld w;
    auto owned = std::make_shared<int>(0);
    w.engine.StartTask([](std::shared_ptr<int> keep) -> FrameTask {
        auto atOnce = [keep] { return true; };
        co_await Until(atOnce);
        auto later = [keep] { return *keep > 0; };
        co_await Until(later);
        auto whileZero = [keep] { return *keep == 1; };
        co_await While(whileZero);
    }(owned));
    EXPECT_GT(owned.use_count(), 1); // held by the waiting task
    *owned = 1;
    w.Frame();
    *owned = 2;
    w.Frames(2);
    EXPECT_EQ(owned.use_count(), 1);
}

} // namespace
} // namespace sp::test
