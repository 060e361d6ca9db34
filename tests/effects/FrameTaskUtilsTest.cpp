#include "effects/FrameTaskUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sp::test {
namespace {

class Host : public Component {};

// A world with an animating host and irregular frame times (seeded), the way a real device runs.
class FrameTaskUtilsTest : public ::testing::Test {
protected:
    TestWorld w;
    Host* host = w.Spawn<Host>("Host");

    // Runs frames of 5 to 40 ms until the task has ended; calls watch after each frame.
    template <class F> void RunToEnd(TaskHandle task, F&& watch) {
        for (int i = 0; i < 10000 && task.IsRunning(); ++i) {
            w.Frame(w.random.Range(0.005f, 0.04f));
            watch();
        }
        ASSERT_FALSE(task.IsRunning());
    }
    void RunToEnd(TaskHandle task) {
        RunToEnd(task, [] {});
    }
    SceneObject* Child(const std::string& name) {
        return w.engine.Build([&] { return host->object().CreateChild(name); });
    }
};

TEST_F(FrameTaskUtilsTest, ScaleTransformFollowsAnOvershootingCurveAndEndsAtToTimesItsLastValue) {
    // Peaks at 1.5 and settles at 1.2: the move passes `to` and ends at to × curve(1).
    AnimationCurve overshoot{{0, 0, 3, 3}, {0.5f, 1.5f, 0, 0}, {1, 1.2f, 0, 0}};
    SceneObject* target = Child("Target");
    float highest = 0;
    RunToEnd(host->StartTask(FrameTaskUtils::ScaleTransform(target, overshoot, 0.5f, 0.5f, 2.0f)), [&] {
        highest = std::max(highest, target->rect().localScale.x);
        EXPECT_EQ(target->rect().localScale.x, target->rect().localScale.y);
    });
    EXPECT_GT(highest, 2.5f);
    EXPECT_FLOAT_EQ(target->rect().localScale.x, 2.4f);
    EXPECT_FLOAT_EQ(target->rect().localScale.y, 2.4f);
    EXPECT_EQ(target->rect().localScale.z, 0);
}

TEST_F(FrameTaskUtilsTest, ScaleRectOnOneAxisSetsThePivotFirstAndLeavesTheOtherAxisAtOne) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    SceneObject* x = Child("X");
    SceneObject* y = Child("Y");
    TaskHandle tx = host->StartTask(FrameTaskUtils::ScaleRectOnX(x, linear, 0.0f, 0.3f, 0.0f, 2.0f));
    TaskHandle ty = host->StartTask(FrameTaskUtils::ScaleRectOnY(y, linear, 1.0f, 0.3f, 1.0f, 0.5f));
    EXPECT_EQ(x->rect().pivot, (Vec2{0.0f, 0.5f}));
    EXPECT_EQ(y->rect().pivot, (Vec2{0.5f, 1.0f}));
    RunToEnd(tx, [&] { EXPECT_EQ(x->rect().localScale.y, 1); });
    RunToEnd(ty);
    EXPECT_EQ(x->rect().localScale, (Vec3{2, 1, 0}));
    EXPECT_EQ(y->rect().localScale, (Vec3{1, 0.5f, 0}));
}

TEST_F(FrameTaskUtilsTest, FadesEndExactlyOnTheirTargetWhateverTheFrameTimes) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        w.random.Reseed(seed);
        auto* in = Child("In")->AddComponent<Image>();
        auto* out = Child("Out")->AddComponent<Image>();
        in->color = out->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
        TaskHandle fadeIn = host->StartTask(FrameTaskUtils::FadeInGraphic(in, 0.37f));
        TaskHandle fadeOut = host->StartTask(FrameTaskUtils::FadeOutGraphic(out, 0.37f));
        EXPECT_EQ(in->color.a, 0) << seed;
        EXPECT_FLOAT_EQ(out->color.a, 0.8f) << seed;
        RunToEnd(fadeIn, [&] { EXPECT_LE(in->color.a, 0.8f); });
        RunToEnd(fadeOut);
        EXPECT_EQ(in->color, Color(0.2f, 0.4f, 0.6f, 0.8f)) << "seed " << seed;
        EXPECT_EQ(out->color, Color(0.2f, 0.4f, 0.6f, 0.0f)) << "seed " << seed;
    }
}

TEST_F(FrameTaskUtilsTest, FadeGraphicKeepsTheColourAndFadeGraphicColorMovesAllFourChannels) {
    auto* a = Child("A")->AddComponent<Image>();
    auto* b = Child("B")->AddComponent<Image>();
    a->color = Color(1, 0, 0, 1);
    TaskHandle fade = host->StartTask(FrameTaskUtils::FadeGraphic(a, 0.2f, 0.5f, 0.1f));
    TaskHandle tint = host->StartTask(
        FrameTaskUtils::FadeGraphicColor(b, 0.2f, Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1)));
    EXPECT_EQ(a->color, Color(1, 0, 0, 0.5f));
    w.Frame(0.1);
    EXPECT_NEAR(a->color.a, 0.3f, 1e-5);
    EXPECT_NEAR(b->color.g, 0.25f, 1e-5);
    RunToEnd(fade);
    RunToEnd(tint);
    EXPECT_EQ(a->color, Color(1, 0, 0, 0.1f));
    EXPECT_EQ(b->color, Color(1, 0.5f, 0.25f, 1));
}

TEST_F(FrameTaskUtilsTest, FadeAllChildrenScalesEachGraphicsOwnAlphaAndWaitsForItsDelay) {
    auto* self = host->object().AddComponent<Image>();
    self->color = Color(1, 1, 1, 0.5f);
    auto* child = Child("Label")->AddComponent<Text>();
    child->color = Color(0, 1, 0, 1);
    TaskHandle fade =
        host->StartTask(FrameTaskUtils::FadeAllChildren(&host->object(), 0.2f, 1.0f, 0.0f, false, 0.5f));
    w.RunFor(0.4); // the delay holds the start alpha (from × own alpha)
    EXPECT_FLOAT_EQ(self->color.a, 0.5f);
    EXPECT_FLOAT_EQ(child->color.a, 1.0f);
    RunToEnd(fade);
    EXPECT_EQ(self->color, Color(1, 1, 1, 0));
    EXPECT_EQ(child->color, Color(0, 1, 0, 0));

    // forceAlpha: every graphic counts as opaque.
    RunToEnd(host->StartTask(FrameTaskUtils::FadeAllChildren(&host->object(), 0.1f, 0.0f, 0.6f, true, 0.0f)));
    EXPECT_FLOAT_EQ(self->color.a, 0.6f);
    EXPECT_FLOAT_EQ(child->color.a, 0.6f);
}

TEST_F(FrameTaskUtilsTest, MoveRectTransformOvershootsWithItsCurveAndLandsOnTheTarget) {
    AnimationCurve bounce{{0, 0, 3, 3}, {0.6f, 1.1f, 0, 0}, {1, 1, 0, 0}};
    SceneObject* target = Child("Target");
    target->rect().anchoredPosition = {100, 0};
    float furthest = 0;
    RunToEnd(host->StartTask(FrameTaskUtils::MoveRectTransform(target, 0.4f, {200, -50}, bounce)),
             [&] { furthest = std::max(furthest, target->rect().anchoredPosition.x); });
    EXPECT_GT(furthest, 205);
    EXPECT_EQ(target->rect().anchoredPosition, (Vec2{200, -50}));
}

TEST_F(FrameTaskUtilsTest, ChangeIntValueCountsUpNeverPastItsEndAndEndsOnIt) {
    for (uint64_t seed : {7u, 8u, 9u}) {
        w.random.Reseed(seed);
        auto* label = Child("Count")->AddComponent<Text>();
        long previous = -1;
        auto value = [&] { return std::strtol(label->text.c_str() + 1, nullptr, 10); };
        TaskHandle count = host->StartTask(FrameTaskUtils::ChangeIntValue(label, "${0}", 0, 1000, 0.5f));
        EXPECT_EQ(label->text, "$0");
        RunToEnd(count, [&] {
            EXPECT_LE(value(), 1000) << "seed " << seed;
            EXPECT_GE(value(), previous);
            previous = value();
        });
        EXPECT_EQ(label->text, "$1000");
    }
    auto* down = Child("Down")->AddComponent<Text>();
    TaskHandle count = host->StartTask(FrameTaskUtils::ChangeIntValue(down, "{0} left", 10, 3, 0.3f));
    RunToEnd(count, [&] { EXPECT_GE(std::atoi(down->text.c_str()), 3); });
    EXPECT_EQ(down->text, "3 left");
}

TEST_F(FrameTaskUtilsTest, RotateObjectWithAngleTurnsOneAxisFromItsStartAngle) {
    SceneObject* target = Child("Target");
    target->rect().localEulerAngles = {10, 20, 30};
    TaskHandle turn =
        host->StartTask(FrameTaskUtils::RotateObjectWithAngle(target, -360, RotationAxis::Z, 1.0f));
    w.Frame(0.25);
    EXPECT_NEAR(target->rect().localEulerAngles.z, 30 - 90, 1e-3); // linear without a curve
    RunToEnd(turn, [&] {
        EXPECT_EQ(target->rect().localEulerAngles.x, 10);
        EXPECT_EQ(target->rect().localEulerAngles.y, 20);
    });
    EXPECT_EQ(target->rect().localEulerAngles, (Vec3{10, 20, -330}));

    RunToEnd(host->StartTask(FrameTaskUtils::RotateObjectWithAngle(target, 90, RotationAxis::Y, 0.2f,
                                                                   AnimationCurve::EaseInOut(0, 0, 1, 1))));
    EXPECT_EQ(target->rect().localEulerAngles, (Vec3{10, 110, -330}));
}

TEST_F(FrameTaskUtilsTest, RunOnRealTimeWhileGameTimeIsStopped) {
    w.engine.SetTimeScale(0);
    SceneObject* target = Child("Target");
    auto* graphic = target->AddComponent<Image>();
    TaskHandle scale = host->StartTask(
        FrameTaskUtils::ScaleTransform(target, AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0, 1));
    TaskHandle fade = host->StartTask(FrameTaskUtils::FadeOutGraphic(graphic, 0.3f));
    w.RunFor(0.5);
    EXPECT_FALSE(scale.IsRunning());
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(target->rect().localScale.x, 1);
    EXPECT_EQ(graphic->color.a, 0);
}

TEST_F(FrameTaskUtilsTest, StopWithTheirHiddenOwnerAndEndWhenTheirTargetGoes) {
    SceneObject* target = Child("Target");
    auto* other = w.Spawn<Host>("Other");
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    TaskHandle owned = other->StartTask(FrameTaskUtils::ScaleTransform(target, linear, 1.0f, 0, 1));
    w.RunFor(0.5);
    other->object().SetActive(false);
    EXPECT_FALSE(owned.IsRunning());
    float stoppedAt = target->rect().localScale.x;
    EXPECT_GT(stoppedAt, 0.4f);
    w.RunFor(1.0);
    EXPECT_EQ(target->rect().localScale.x, stoppedAt);

    TaskHandle orphan = host->StartTask(FrameTaskUtils::MoveRectTransform(target, 1.0f, {5, 5}, linear));
    Component::Destroy(target);
    w.Frames(2);
    EXPECT_FALSE(orphan.IsRunning());
}

TEST(FrameTaskUtils, InsertValueReplacesEveryPlaceholder) {
    EXPECT_EQ(FrameTaskUtils::InsertValue("{0}", "5"), "5");
    EXPECT_EQ(FrameTaskUtils::InsertValue("Next in {0}!", "1m 2s"), "Next in 1m 2s!");
    EXPECT_EQ(FrameTaskUtils::InsertValue("{0}/{0}", "3"), "3/3");
    EXPECT_EQ(FrameTaskUtils::InsertValue("none", "3"), "none");
    EXPECT_EQ(FrameTaskUtils::InsertValue("{1} {0", "3"), "{1} {0");
}

} // namespace
} // namespace sp::test
