#include "platform/render/Renderer.h"
#include "platform/ui/ScratchSurface.h"
#include "scenes/ShowcaseScene.h"
#include "support/TestWorld.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace sp::test {
namespace {

// The showcase half a second in, drawn headless at 540 x 960.
Bitmap RenderShowcase(float* scratched = nullptr) {
    TestWorld w;
    scenes::RegisterShowcaseScene(w.engine);
    w.engine.LoadSceneNow(scenes::ShowcaseSceneIndex);
    std::string error;
    auto renderer = Renderer::Create(Renderer::Options{}, error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    w.engine.renderHook = [&] { renderer->Draw(w.engine); };
    w.Frames(30);
    if (scratched)
        if (SceneObject* o = w.engine.FindObject("ShowcaseCanvas/Card/Cover/ScratchSurface"))
            *scratched = o->GetComponent<ScratchSurface>()->ErasedFraction();
    return renderer->ReadPixels();
}

TEST(ShowcaseScreenshot, MatchesTheReferencePictureExactly) {
    float scratched = 0;
    Bitmap shot = RenderShowcase(&scratched);
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_GT(scratched, 0.35f) << "the card is half scratched";
    EXPECT_LT(scratched, 0.65f);
    std::string reference = (SourceDir() / "tests/ui/showcase.png").string();
    if (std::getenv("SCRATCHPOT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(shot.SavePng(reference.c_str()));
        GTEST_SKIP() << "reference written to " << reference;
    }
    SDL_Surface* s = IMG_Load(reference.c_str());
    ASSERT_TRUE(s) << "no reference picture at " << reference;
    Bitmap expected = Bitmap::FromSurface(s);
    SDL_FreeSurface(s);
    ASSERT_EQ(expected.width(), shot.width());
    ASSERT_EQ(expected.height(), shot.height());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            differing += !(shot.at(x, y) == expected.at(x, y));
    if (differing) shot.SavePng((std::filesystem::temp_directory_path() / "showcase-actual.png").c_str());
    EXPECT_EQ(differing, 0) << "pixels differ from the reference; this run's picture is in the temp folder";
}

TEST(ShowcaseScreenshot, IsTheSameToTheByteFromRunToRun) {
    TempDir dir;
    std::string a = (dir.path() / "a.png").string(), b = (dir.path() / "b.png").string();
    ASSERT_TRUE(RenderShowcase().SavePng(a.c_str()));
    ASSERT_TRUE(RenderShowcase().SavePng(b.c_str()));
    std::string bytesA = ReadFile(a), bytesB = ReadFile(b);
    EXPECT_GT(bytesA.size(), 10000u);
    EXPECT_TRUE(bytesA == bytesB);
}

} // namespace
} // namespace sp::test
