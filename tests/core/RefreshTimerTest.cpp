#include "core/RefreshTimer.h"
#include "core/TimerUtility.h"
#include "scenes/AnimationCurveTemplates.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

class RefreshTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine.Build([&] { return scenes::AddAnimationCurveHolder(w.engine); });
        std::tie(label, timer) = w.engine.Build([&] {
            SceneObject* o = w.engine.CreateObject("Countdown");
            return std::pair{o->AddComponent<Text>(), o->AddComponent<RefreshTimer>()};
        });
        w.Frame();
    }
    DateTime In(double seconds) { return TimerUtility::CurrentTime() + TimeSpan::FromSeconds(seconds); }

    TestWorld w;
    Text* label = nullptr;
    RefreshTimer* timer = nullptr;
    int finished = 0;
    std::function<void()> onFinished = [this] { ++finished; };
};

TEST_F(RefreshTimerTest, AnExpiryInThePastShowsTheDefaultTextAndFinishesOnItsFirstStep) {
    timer->SetTimer("Next in {0}", In(-5), onFinished, "Ready");
    EXPECT_TRUE(timer->timerTask.IsRunning());
    w.Frame();
    EXPECT_EQ(label->text, "Ready");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->timerTask.IsRunning());
    w.RunFor(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(RefreshTimerTest, CountsDownOnceASecondPulsesAtTheEndAndFinishesOnce) {
    timer->SetTimer("Next in {0}", In(75.5), onFinished, "Ready");
    w.Frame();
    EXPECT_EQ(label->text, "Next in 1m 15s");
    w.RunFor(1.1);
    EXPECT_EQ(label->text, "Next in 1m 14s");
    float largestBeforeEnd = 0, largestAtEnd = 0;
    ASSERT_TRUE(w.RunUntil(
        [&] {
            float& largest =
                label->text.size() <= std::string("Next in 10s").size() ? largestAtEnd : largestBeforeEnd;
            largest = std::max(largest, label->rect().localScale.x);
            return finished > 0;
        },
        80));
    EXPECT_EQ(largestBeforeEnd, 1.0f); // no pulse until ten seconds are left
    EXPECT_GT(largestAtEnd, 1.1f);     // then a pulse along the shared pulse curve
    EXPECT_EQ(label->text, "Ready");
    // Whole seconds are truncated: the countdown ends once less than a second is left.
    EXPECT_GT(w.engine.time().unscaledTime, 74.5);
    EXPECT_LE(w.engine.time().unscaledTime, 75.5);
    w.RunFor(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->rect().localScale.x, 1.0f);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST_F(RefreshTimerTest, CountsTowardsTheServersTimeNotTheDevices) {
    TimerUtility::SetServerDateTime(w.clock.UtcNow() - TimeSpan::FromHours(1)); // device one hour ahead
    timer->SetTimer("{0}", w.clock.UtcNow() + TimeSpan::FromMinutes(30), onFinished, "");
    w.Frame();
    EXPECT_EQ(label->text, "1h 29m");
}

TEST_F(RefreshTimerTest, TheTicksFormKeepsTheCompletionCallback) {
    timer->SetTimer("{0}", In(1000), onFinished, "never");
    timer->SetTimer("{0}", In(2).ticks, "Go");
    w.RunFor(3);
    EXPECT_EQ(label->text, "Go");
    EXPECT_EQ(finished, 1);
}

TEST_F(RefreshTimerTest, StopTimerKeepsTheLastTextAndNeverFinishes) {
    timer->SetTimer("{0}", In(5.5), onFinished, "Ready");
    w.RunFor(1.1);
    EXPECT_EQ(label->text, "4s");
    timer->StopTimer();
    EXPECT_FALSE(timer->timerTask.IsRunning());
    w.RunFor(10);
    EXPECT_EQ(label->text, "4s");
    EXPECT_EQ(finished, 0);
}

TEST_F(RefreshTimerTest, ACompletionCallbackMayStartTheNextCountdown) {
    int rounds = 0;
    std::function<void()> again = [&] {
        if (++rounds < 3) timer->SetTimer("{0}", In(2.5), again, "done");
    };
    timer->SetTimer("{0}", In(2.5), again, "done"); // ends after about 2 s (2, 1, done)
    w.RunFor(3);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(timer->timerTask.IsRunning());
    w.RunFor(5);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(timer->timerTask.IsRunning());
}

TEST_F(RefreshTimerTest, AHiddenLabelStopsCounting) {
    timer->SetTimer("{0}", In(5.5), onFinished, "Ready");
    w.RunFor(1.1);
    timer->object().SetActive(false);
    w.RunFor(10);
    EXPECT_EQ(label->text, "4s");
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace sp::test
