#include "effects/AnimationCurveHolder.h"
#include "scenes/AnimationCurveTemplates.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace sp::test {
namespace {

TEST(AnimationCurveHolder, AMissingTemplateLogsItsNameAndAnimatesLinearly) {
    TestWorld w;
    AnimationCurve c = AnimationCurveHolder::GetCurve(CurveTemplates::PopupRelease);
    EXPECT_EQ(w.log.Texts(LogLevel::Error),
              std::vector<std::string>{"PopupRelease animation curve not found"});
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ(c.Evaluate(t), t);
    AnimationCurveHolder::GetCurve(static_cast<CurveTemplates>(77));
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "77 animation curve not found"));
}

TEST(AnimationCurveHolder, ServesTheScenesCurvesByTypeAndKeepsTheFirstOfTwo) {
    TestWorld w;
    auto* holder = w.engine.Build([&] {
        auto* h = w.engine.CreateObject("Curves")->AddComponent<AnimationCurveHolder>();
        h->AnimationCurveTemplates = {{CurveTemplates::BasicPulse, AnimationCurve::Constant(0, 1, 5)},
                                      {CurveTemplates::BasicPulse, AnimationCurve::Constant(0, 1, 9)},
                                      {CurveTemplates::BasicJello, AnimationCurve::Linear(0, 2, 1, 4)}};
        return h;
    });
    ASSERT_TRUE(AnimationCurveHolder::exists());
    EXPECT_EQ(AnimationCurveHolder::GetCurve(CurveTemplates::BasicPulse).Evaluate(0.5f), 5);
    EXPECT_TRUE(w.log.Has(LogLevel::Warning, "Second BasicPulse animation curve ignored; the first stays"));
    const AnimationCurveWrapper& jello =
        AnimationCurveHolder::AnimationCurveDictionary.at(CurveTemplates::BasicJello);
    EXPECT_EQ(jello.StartTime(), 0);
    EXPECT_EQ(jello.EndTime(), 1);
    EXPECT_EQ(jello.StartValue(), 2);
    EXPECT_EQ(jello.EndValue(), 4);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
    (void)holder;
}

// The game's curves: every template once, each of the rough shape the screens rely on.
class GameCurves : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        w.engine.Build([&] { return scenes::AddAnimationCurveHolder(w.engine); });
    }

    struct Shape {
        float min = 1e9f, max = -1e9f, start = 0, end = 0;
        float minAfterMax = 1e9f; // lowest value after the peak
        bool monotonic = true;
    };
    static Shape Sample(const AnimationCurve& c) {
        Shape s;
        s.start = c.Evaluate(0);
        s.end = c.Evaluate(1);
        float previous = s.start, peakAt = 0;
        for (int i = 0; i <= 1000; ++i) {
            float t = i / 1000.0f, v = c.Evaluate(t);
            if (v > s.max) s.max = v, peakAt = t;
            s.min = std::min(s.min, v);
            if (v < previous - 1e-6f) s.monotonic = false;
            previous = v;
        }
        for (int i = 0; i <= 1000; ++i)
            if (i / 1000.0f > peakAt) s.minAfterMax = std::min(s.minAfterMax, c.Evaluate(i / 1000.0f));
        return s;
    }
    Shape Of(CurveTemplates t) { return Sample(AnimationCurveHolder::GetCurve(t)); }
};

TEST_F(GameCurves, EveryTemplateIsDefinedOnce) {
    std::set<CurveTemplates> seen;
    for (const auto& t : scenes::GameCurveTemplates())
        EXPECT_TRUE(seen.insert(t.Type).second) << CurveTemplateName(t.Type);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(AnimationCurveHolder::AnimationCurveDictionary.size(), 11u);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST_F(GameCurves, HaveThePlausibleShapesTheScreensExpect) {
    using C = CurveTemplates;
    // Progress curves go from 0 to 1.
    for (C t :
         {C::BasicConstant, C::BasicConvex, C::BasicConcave, C::BasicJello, C::BasicBAM, C::BasicSmallerBAM,
          C::BasicBamNoJiggle, C::PopupAnimation, C::SlightBounce, C::PopupRelease}) {
        EXPECT_FLOAT_EQ(Of(t).start, 0) << CurveTemplateName(t);
        EXPECT_FLOAT_EQ(Of(t).end, 1) << CurveTemplateName(t);
    }
    auto at = [](C t, float x) { return AnimationCurveHolder::GetCurve(t).Evaluate(x); };
    EXPECT_FLOAT_EQ(at(C::BasicConstant, 0.3f), 0.3f);
    // Convex: fast then slow, never past 1; concave the other way round.
    EXPECT_TRUE(Of(C::BasicConvex).monotonic);
    EXPECT_GT(at(C::BasicConvex, 0.5f), 0.7f);
    EXPECT_TRUE(Of(C::BasicConcave).monotonic);
    EXPECT_LT(at(C::BasicConcave, 0.5f), 0.3f);
    // Pops overshoot and come back; the big one more than the smaller one; no jiggle stays above 1.
    EXPECT_GT(Of(C::BasicBAM).max, Of(C::BasicSmallerBAM).max);
    EXPECT_GT(Of(C::BasicSmallerBAM).max, 1.1f);
    EXPECT_LT(Of(C::BasicSmallerBAM).minAfterMax, 1.0f);
    EXPECT_GT(Of(C::BasicBamNoJiggle).max, 1.1f);
    EXPECT_GE(Of(C::BasicBamNoJiggle).minAfterMax, 1.0f - 1e-6f);
    EXPECT_LT(Of(C::BasicJello).minAfterMax, 0.95f);
    // A bounce: a little past the end, back below, then resting.
    EXPECT_GT(Of(C::SlightBounce).max, 1.02f);
    EXPECT_LT(Of(C::SlightBounce).max, 1.15f);
    EXPECT_LT(Of(C::SlightBounce).minAfterMax, 1.0f);
    // A popup entrance is mostly there at half time and overshoots a little.
    EXPECT_GT(at(C::PopupAnimation, 0.5f), 0.9f);
    EXPECT_GT(Of(C::PopupAnimation).max, 1.0f);
    // The release draws back first (the closing popup grows a little), then goes.
    EXPECT_LT(Of(C::PopupRelease).min, 0.0f);
    // The pulse is a scale: 1, up, back to 1.
    EXPECT_FLOAT_EQ(Of(C::BasicPulse).start, 1);
    EXPECT_FLOAT_EQ(Of(C::BasicPulse).end, 1);
    EXPECT_GT(Of(C::BasicPulse).max, 1.1f);
    EXPECT_GE(Of(C::BasicPulse).min, 1.0f);
}

} // namespace
} // namespace sp::test
