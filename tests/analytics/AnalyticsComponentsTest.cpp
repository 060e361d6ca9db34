#include "analytics/AnalyticsDemo.h"
#include "analytics/AnalyticsWorld.h"
#include "analytics/JusttrackIdText.h"
#include "analytics/TrackingManager.h"
#include "platform/Clipboard.h"
#include "platform/ui/Text.h"

#include <fstream>

namespace sp::test {
namespace {

TEST(JusttrackIdTextTest, ShowsThePlayerIdWhenShownAndCopiesItWhenTapped) {
    AnalyticsWorld world;
    auto* tracking = world.Spawn<TrackingManager>("TrackingManager");
    SceneObject* label = world.engine.Build([&] {
        SceneObject* o = world.engine.CreateObject("PlayerId");
        o->AddComponent<Text>();
        o->AddComponent<JusttrackIdText>();
        return o;
    });
    auto* text = label->GetComponent<Text>();
    auto* idText = label->GetComponent<JusttrackIdText>();
    EXPECT_EQ(text->text, "") << "no player id yet";

    tracking->AttributionAnswered("player-77");
    EXPECT_EQ(text->text, "") << "set when shown, not on its own";
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "player-77");

    idText->OnTapped();
    EXPECT_EQ(Clipboard::GetText(), "player-77");
}

TEST(AnalyticsDemoTest, QueuesATestEventEveryThirdFrameAndParksOnQuit) {
    AnalyticsWorld world;
    auto* demo = world.Spawn<AnalyticsDemo>("AnalyticsDemo");
    world.Frames(30);
    auto& cache = demo->api->eventCache();
    ASSERT_EQ(cache.size(), 10u);
    for (auto& text : cache) {
        auto e = AnalyticsWorld::Parse(text);
        EXPECT_EQ(e["event_name"], "test_event");
        EXPECT_EQ(e["event_type"], "test_event");
        EXPECT_EQ(AnalyticsWorld::Keys(e["event_data"]),
                  (std::vector<std::string>{"user_id", "session_id", "map_id", "xp_gained"}));
        EXPECT_EQ(e["event_data"]["map_id"], "Level_1");
        int xp = e["event_data"]["xp_gained"];
        EXPECT_GE(xp, 1);
        EXPECT_LE(xp, 9);
    }
    std::vector<std::string> queued = cache;
    world.engine.Quit();
    world.Frame();
    ASSERT_TRUE(world.engine.hasQuit());
    std::ifstream in(Api::BackupPath());
    ASSERT_TRUE(in) << "the queue is parked when the app quits";
    auto parked = nlohmann::json::parse(in);
    EXPECT_EQ(parked["e"].get<std::vector<std::string>>(), queued);
}

} // namespace
} // namespace sp::test
