#include "core/GlobalCallbacks.h"
#include "online/NoInternetListener.h"
#include "online/OnlineWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

struct CoverWatcher {
    std::vector<bool> raised;
    void OnCover(bool cover) { raised.push_back(cover); }
};

// A main screen ("MainScreen", scene 1) with a listener and its blocking popup in front of the
// cards; scene 2 is another screen.
class Connectivity : public ::testing::Test {
protected:
    Connectivity() {
        w.engine.AddScene({1, "MainScreen", [this](Engine& e) {
                               SceneObject* canvas = e.CreateObject("Canvas");
                               popup = canvas->CreateChild("BlockingPopup");
                               canvas->CreateChild("Cards");
                               listener =
                                   e.CreateObject("NoInternetListener")->AddComponent<NoInternetListener>();
                               listener->blockingPopupRef = popup;
                           }});
        w.engine.AddScene({2, "GamePlay", [](Engine& e) { e.CreateObject("Board"); }});
        GlobalCallbacks::CoverScratchAreaDlg.Register(&cover, &CoverWatcher::OnCover);
    }
    ~Connectivity() override {
        GlobalCallbacks::CoverScratchAreaDlg.Unregister(&cover, &CoverWatcher::OnCover);
    }

    OnlineWorld w;
    CoverWatcher cover;
    Ref<SceneObject> popup;
    NoInternetListener* listener = nullptr;
};

TEST_F(Connectivity, TheMainScreenIsBlockedUntilTheGameIsFullyOnline) {
    w.SpawnManagers();
    w.engine.LoadSceneNow(1);
    w.Frame(0);
    // Not initialised yet: the popup covers the screen, in front of its siblings.
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->GetSiblingIndex(), static_cast<int>(popup->parent()->childCount()) - 1);
    EXPECT_EQ(cover.raised, std::vector<bool>{true});
    EXPECT_FALSE(listener->hasInternet);

    ASSERT_TRUE(w.RunUntilOnline([&] { return w.Online().isInitialized(); }, 60));
    w.Frame(0);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(cover.raised, (std::vector<bool>{true, false}));

    w.network->value = Reachability::NotReachable; // airplane mode
    w.Frames(3);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(cover.raised, (std::vector<bool>{true, false, true})) << "raised once per change";
    w.network->value = Reachability::ReachableViaLocalAreaNetwork;
    w.Frame();
    EXPECT_FALSE(popup->activeSelf());

    w.engine.SetPaused(true); // the server time is no longer valid
    w.Frame(0);
    EXPECT_TRUE(popup->activeSelf());
    w.engine.SetPaused(false);
    ASSERT_TRUE(w.RunUntilOnline([&] { return !popup->activeSelf(); }, 10));
    EXPECT_EQ(cover.raised, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(Connectivity, OtherScreensAreLeftAlone) {
    w.SpawnManagers();
    w.engine.LoadSceneNow(1);
    w.Frames(2, 0);
    ASSERT_TRUE(popup->activeSelf());
    w.engine.LoadSceneNow(2);
    EXPECT_TRUE(listener->object().survivesSceneLoads());
    cover.raised.clear();
    w.network->value = Reachability::NotReachable;
    w.Frames(5);
    EXPECT_TRUE(cover.raised.empty());
    EXPECT_TRUE(listener->hasInternet == false);
}

TEST(PlayerProfile, WaitsForTheSaveAndTakesItsProfileAgainOnReload) {
    OnlineWorld w;
    w.network->value = Reachability::NotReachable;
    w.SpawnManagers();
    w.RunFor(5);
    PlayerProfileManager& profiles = *PlayerProfileManager::instance();
    EXPECT_FALSE(profiles.isLoaded());
    w.network->value = Reachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(w.RunUntilOnline([&] { return w.Online().isInitialized(); }, 60));
    ASSERT_TRUE(w.RunUntilOnline([&] { return profiles.isLoaded(); }, 1));
    profiles.Reload(); // the save is there: taken at once
    EXPECT_TRUE(profiles.isLoaded());
    EXPECT_EQ(profiles.profileSave(), &w.Save()->ps);
}

} // namespace
} // namespace sp::test
