#include "core/RuntimeSceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

class RuntimeSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine.AddScene({0, "Preloader", [](Engine& e) {
                               e.CreateObject("RuntimeSceneManager")->AddComponent<RuntimeSceneManager>();
                           }});
        for (int i = 1; i <= 4; ++i)
            w.engine.AddScene({i, "Scene" + std::to_string(i),
                               [i](Engine& e) { e.CreateObject("Content" + std::to_string(i)); }});
        w.engine.LoadSceneNow(0);
        scenes = RuntimeSceneManager::instance();
    }
    std::vector<SceneIndex> Stack() const { return scenes->sceneStack; }

    TestWorld w;
    RuntimeSceneManager* scenes = nullptr;
};

using S = SceneIndex;

TEST_F(RuntimeSceneManagerTest, PushAndPopMoveThroughTheStack) {
    EXPECT_EQ(Stack(), (std::vector<S>{S::Preloader}));
    scenes->Push(S::MainMenu);
    w.Frame(); // the scene loads at the end of the frame
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);
    scenes->Push(S::SurpriseGift);
    w.Frame();
    EXPECT_EQ(Stack(), (std::vector<S>{S::Preloader, S::MainMenu, S::SurpriseGift}));
    EXPECT_NE(w.engine.FindObject("Content3"), nullptr);
    EXPECT_EQ(w.engine.FindObject("Content1"), nullptr);
    scenes->Pop();
    w.Frame();
    EXPECT_EQ(Stack(), (std::vector<S>{S::Preloader, S::MainMenu}));
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);
    EXPECT_EQ(scenes->GetCurrent(), S::MainMenu);
    EXPECT_EQ(RuntimeSceneManager::instance(), scenes); // the manager survived every load
}

TEST_F(RuntimeSceneManagerTest, APopOnAOneEntryStackLoadsTheMainMenu) {
    scenes->Pop();
    w.Frame();
    EXPECT_EQ(Stack(), (std::vector<S>{S::MainMenu}));
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);
    scenes->Pop(); // and again: still the main menu
    w.Frame();
    EXPECT_EQ(Stack(), (std::vector<S>{S::MainMenu}));
}

TEST_F(RuntimeSceneManagerTest, ReloadBuildsTheTopSceneAgain) {
    scenes->Push(S::Gameplay);
    w.Frame();
    SceneObject* before = w.engine.FindObject("Content2");
    before->name = "Old";
    scenes->Reload();
    w.Frame();
    EXPECT_EQ(w.engine.FindObject("Old"), nullptr);
    EXPECT_NE(w.engine.FindObject("Content2"), nullptr);
    EXPECT_EQ(Stack(), (std::vector<S>{S::Preloader, S::Gameplay}));
}

TEST(RuntimeSceneManager, StartsItsStackWithTheSceneItWasCreatedIn) {
    TestWorld w;
    w.engine.AddScene({2, "GamePlay", [](Engine& e) {
                           e.CreateObject("RuntimeSceneManager")->AddComponent<RuntimeSceneManager>();
                       }});
    w.engine.LoadSceneNow(2);
    EXPECT_EQ(RuntimeSceneManager::instance()->sceneStack, (std::vector<SceneIndex>{SceneIndex::Gameplay}));
}

} // namespace
} // namespace sp::test
