#include "platform/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sp::test {
namespace {

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    AnimationCurve c{{0.2f, 3, 5, 5}, {0.8f, 7, -5, -5}};
    EXPECT_EQ(c.Evaluate(-10), 3);
    EXPECT_EQ(c.Evaluate(0.2f), 3);
    EXPECT_EQ(c.Evaluate(0.8f), 7);
    EXPECT_EQ(c.Evaluate(99), 7);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ((AnimationCurve{{0.5f, 4}}).Evaluate(0.1f), 4);
    EXPECT_EQ((AnimationCurve{{0.5f, 4}}).Evaluate(0.9f), 4);
}

// Each segment is the cubic Hermite polynomial of its two keys' values and tangents.
TEST(AnimationCurve, SegmentsAreCubicHermiteInTheKeysTangents) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float (*expected)(float);
    };
    const Case cases[] = {
        {"linear", AnimationCurve::Linear(0, 0, 1, 1), [](float t) { return t; }},
        {"ease out", AnimationCurve{{0, 0, 2, 2}, {1, 1, 0, 0}}, [](float t) { return 2 * t - t * t; }},
        {"ease in", AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 2}}, [](float t) { return t * t; }},
        {"flat tangents", AnimationCurve::EaseInOut(0, 0, 1, 1),
         [](float t) { return 3 * t * t - 2 * t * t * t; }},
        // Time span 2 and value span 4: the tangents are slopes, so they scale with the span.
        {"wide segment", AnimationCurve{{1, 2, 0, 2}, {3, 6, 2, 0}},
         [](float t) { return t < 1 ? 2 : 2 + 2 * (t - 1); }},
    };
    for (const Case& c : cases)
        for (float t = 0; t <= 3.0f; t += 0.05f) {
            float clamped = std::fmin(std::fmax(t, c.curve[0].time), c.curve[c.curve.length() - 1].time);
            EXPECT_NEAR(c.curve.Evaluate(t), c.expected(clamped), 1e-5) << c.name << " at " << t;
        }
}

TEST(AnimationCurve, UsesTheOutTangentOfTheLeftKeyAndTheInTangentOfTheRightKey) {
    // The middle key's in tangent shapes the first segment only, its out tangent the second.
    AnimationCurve c{{0, 0, 0, 0}, {1, 1, 0, 4}, {2, 0, 0, 0}};
    float h10 = 0.125f, h11 = -0.125f;         // Hermite basis at the middle of a segment
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6); // flat in tangent: symmetric
    EXPECT_NEAR(c.Evaluate(1.5f), 0.5f + h10 * 4 + h11 * 0, 1e-6);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndSameTimeKeysMakeASteps) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey({1, 10}), 0);
    EXPECT_EQ(c.AddKey({0, 0}), 0);
    EXPECT_EQ(c.AddKey({0.5f, 1}), 1);
    EXPECT_EQ(c.AddKey({0.5f, 2}), 2); // after the key at the same time
    ASSERT_EQ(c.length(), 4);
    EXPECT_EQ(c[3].value, 10);
    EXPECT_NEAR(c.Evaluate(0.4999f), 1, 1e-3);
    EXPECT_EQ(c.Evaluate(0.5f), 2);
    c.RemoveKey(0);
    c.RemoveKey(7); // out of range: nothing
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.Evaluate(0), 1);

    AnimationCurve unordered{{1, 1}, {0, 0}};
    EXPECT_EQ(unordered[0].time, 0);
}

} // namespace
} // namespace sp::test
