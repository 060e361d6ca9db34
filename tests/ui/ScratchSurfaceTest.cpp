#include "platform/ui/ScratchSurface.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScratchMask.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sp::test {
namespace {

// The rule, written out on its own: a pixel is scratched off when its centre lies within the
// brush radius of some segment of the stroke (all on positions rounded to 1/16 pixel). Compares
// squared distances in exact integer arithmetic.
bool CentreWithin(Vec2 a, Vec2 b, float radius, int x, int y) {
    auto q = [](float v) { return static_cast<long double>(std::llround(static_cast<double>(v) * 16)); };
    long double ax = q(a.x), ay = q(a.y), bx = q(b.x), by = q(b.y), r = q(radius);
    long double px = x * 16 + 8, py = y * 16 + 8;
    long double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    long double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0L, 1.0L);
    // closest point at the exact fraction t; distances compared squared (exact for these sizes
    // in long double, which holds 64-bit integers)
    long double cx = ax + t * dx - px, cy = ay + t * dy - py;
    if (t > 0 && t < 1) {
        long double cross = (px - ax) * dy - (py - ay) * dx;
        return cross * cross <= r * r * len2;
    }
    return cx * cx + cy * cy <= r * r;
}

int BruteForceCount(const ScratchMask& m, const std::vector<std::pair<Vec2, Vec2>>& segments, float radius,
                    int* mismatches) {
    int count = 0;
    *mismatches = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            bool erased = false;
            for (auto& [a, b] : segments)
                if (CentreWithin(a, b, radius, x, y)) {
                    erased = true;
                    break;
                }
            count += erased;
            if (erased != m.IsErased(x, y)) ++*mismatches;
        }
    return count;
}

TEST(ScratchMaskTest, ErasedFractionMatchesABruteForceCountOnRandomStrokes) {
    for (uint32_t seed : {1u, 2u, 3u, 42u, 2026u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> px(-20, 150), py(-20, 110), rad(0.5f, 14);
        ScratchMask mask(128, 96);
        std::vector<std::pair<Vec2, Vec2>> segments;
        float radius = rad(rng);
        for (int stroke = 0; stroke < 6; ++stroke) {
            Vec2 last{px(rng), py(rng)};
            int samples = 1 + static_cast<int>(rng() % 12);
            for (int s = 0; s < samples; ++s) {
                Vec2 next = s == 0 ? last : Vec2{px(rng), py(rng)}; // fast strokes: far-apart samples
                mask.EraseCapsule(last, next, radius);
                segments.push_back({last, next});
                last = next;
            }
            int mismatches = 0;
            int expected = BruteForceCount(mask, segments, radius, &mismatches);
            ASSERT_EQ(mismatches, 0) << "seed " << seed << " stroke " << stroke;
            ASSERT_EQ(mask.erasedCount(), expected) << "seed " << seed << " stroke " << stroke;
            ASSERT_EQ(mask.ErasedFraction(), static_cast<float>(expected) / mask.total());
        }
    }
}

TEST(ScratchMaskTest, AFastStrokeLeavesNoGapAndRepeatsCountOnce) {
    ScratchMask mask(200, 50);
    EXPECT_GT(mask.EraseCapsule({10, 25}, {190, 25}, 5), 0);
    for (int x = 10; x < 190; ++x)
        EXPECT_TRUE(mask.IsErased(x, 25)) << x;
    int before = mask.erasedCount();
    EXPECT_EQ(mask.EraseCapsule({190, 25}, {10, 25}, 5), 0) << "the same stroke back erases nothing new";
    EXPECT_EQ(mask.erasedCount(), before);
    auto changed = mask.TakeChanged();
    EXPECT_LE(changed.x0, 10);
    EXPECT_GE(changed.x1, 190);
    EXPECT_TRUE(mask.TakeChanged().empty());
}

TEST(ScratchMaskTest, InstantFillReadsOneAndResetReadsZero) {
    ScratchMask mask(37, 23);
    mask.EraseCapsule({5, 5}, {9, 9}, 3);
    mask.EraseAll();
    EXPECT_EQ(mask.ErasedFraction(), 1.0f);
    mask.EraseCapsule({5, 5}, {30, 9}, 3);
    EXPECT_EQ(mask.erasedCount(), mask.total());
    mask.Reset();
    EXPECT_EQ(mask.ErasedFraction(), 0.0f);
}

struct SurfaceWorld {
    TestWorld w;
    EventSystem events{w.engine};
    Image* cover = nullptr;
    ScratchSurface* surface = nullptr;
    SurfaceWorld() {
        surface = w.engine.Build([&] {
            SceneObject* canvas = w.engine.CreateObject("Canvas");
            canvas->rect().sizeDelta = {1080, 1920};
            SceneObject* o = canvas->CreateChild("Cover");
            o->rect().sizeDelta = {400, 200};
            cover = o->AddComponent<Image>();
            SceneObject* input = o->CreateChild("Surface");
            input->rect().Stretch();
            auto* s = input->AddComponent<ScratchSurface>();
            s->brushRadius = 20;
            s->maskResolution = 0.5f;
            return s;
        });
    }
    void Stroke(std::vector<Vec2> points) { Pointer{events}.Stroke(points); }
};

TEST(ScratchSurfaceTest, ThePointerScratchesWhileShownAndTheCoverKeepsItsProgress) {
    SurfaceWorld s;
    EXPECT_EQ(s.cover->scratchCover.get(), s.surface) << "the image under the surface is its cover";
    EXPECT_EQ(s.surface->mask().width(), 200);
    EXPECT_EQ(s.surface->mask().height(), 100);
    int starts = 0, ends = 0;
    s.surface->onScratchStart.AddListener([&] { ++starts; });
    s.surface->onScratchEnd.AddListener([&] { ++ends; });
    s.Stroke({{-190, 0}, {190, 0}}); // one fast stroke across: a band 40 high of 200
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    float after = s.surface->ErasedFraction();
    EXPECT_NEAR(after, 0.2f, 0.02f);
    s.surface->object().SetActive(false); // switched off: the pointer reaches nothing
    s.Stroke({{-190, 60}, {190, 60}});
    EXPECT_EQ(s.surface->ErasedFraction(), after);
    s.surface->object().SetActive(true);
    EXPECT_EQ(s.surface->ErasedFraction(), after) << "showing again keeps what was scratched";
    s.surface->FillInstantly();
    EXPECT_EQ(s.surface->ErasedFraction(), 1.0f);
}

TEST(ScratchSurfaceTest, APathErasesTheDotsAndSegmentsOfItsPoints) {
    // The path's pixels are those of a dot at every point and a capsule between every two
    // neighbours, on the mask's own positions.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(-230, 230), py(-120, 120);
    for (int points : {1, 2, 5}) {
        SurfaceWorld s;
        std::vector<Vec2> path;
        for (int i = 0; i < points; ++i)
            path.push_back({px(rng), py(rng)});
        s.surface->ScratchAlong(path);
        ScratchMask expected(s.surface->mask().width(), s.surface->mask().height());
        float radius = s.surface->brushRadius * expected.width() / s.cover->rect().Size().x;
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 a = s.surface->WorldToMask(path[i == 0 ? 0 : i - 1]), b = s.surface->WorldToMask(path[i]);
            expected.EraseCapsule(b, b, radius);
            expected.EraseCapsule(a, b, radius);
        }
        EXPECT_GT(expected.erasedCount(), 0) << points;
        EXPECT_EQ(s.surface->mask().bits(), expected.bits()) << points;
        EXPECT_EQ(s.surface->mask().erasedCount(), expected.erasedCount()) << points;
        EXPECT_EQ(s.surface->ErasedFraction(), expected.ErasedFraction()) << points;
    }
}

} // namespace
} // namespace sp::test
