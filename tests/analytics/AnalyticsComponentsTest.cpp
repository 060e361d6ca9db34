#include "analytics/AnalyticsDemo.h"
#include "analytics/AnalyticsWorld.h"
#include "analytics/JusttrackIdText.h"
#include "analytics/TrackingManager.h"
#include "platform/Clipboard.h"
#include "platform/LocalInstallAttribution.h"
#include "platform/WorkerPool.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <fstream>

namespace sp::test {
namespace {

TEST(JusttrackIdTextTest, ShowsThePlayerIdWhenShownAndCopiesItWhenTapped) {
    AnalyticsWorld world;
    EventSystem events(world.engine);
    world.SpawnTracking();
    SceneObject* canvas = world.Spawn("Canvas");
    canvas->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    SceneObject* label = world.engine.Build([&] {
        SceneObject* o = canvas->CreateChild("PlayerId");
        o->rect().anchoredPosition = {0, -700};
        o->rect().sizeDelta = {800, 80};
        o->AddComponent<Text>();
        o->AddComponent<JusttrackIdText>();
        return o;
    });
    auto* text = label->GetComponent<Text>();
    auto* idText = label->GetComponent<JusttrackIdText>();
    EXPECT_EQ(text->text, "") << "no player id yet";

    world.Identify("player-77");
    EXPECT_EQ(text->text, "") << "set when shown, not on its own";
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "player-77");

    events.PointerDown(0, Canvas::WorldToScreen({0, -700}));
    events.PointerUp(0, Canvas::WorldToScreen({0, -700}));
    EXPECT_EQ(Clipboard::GetText(), "player-77") << "a tap on the text copies it";
    Clipboard::SetText("something else");
    events.PointerDown(0, Canvas::WorldToScreen({0, 700}));
    events.PointerUp(0, Canvas::WorldToScreen({0, 700}));
    EXPECT_EQ(Clipboard::GetText(), "something else") << "a tap elsewhere does not";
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

TEST(LocalInstallAttributionTest, RecordsEveryEventKindInPublishingOrder) {
    AnalyticsWorld world;
    LocalInstallAttribution attribution;
    for (int i = 0; i < 300; ++i) {
        switch (i % 3) {
        case 0:
            attribution.PublishEvent("named_" + std::to_string(i));
            break;
        case 1:
            attribution.PublishDetailEvent("detail_" + std::to_string(i), "500", "", "");
            break;
        default:
            attribution.PublishPredefinedEvent(PredefinedAttributionEvent::Make(
                PredefinedAttributionEvent::Kind::ResourceSpent, {"currency", "coins", ""}, -i));
        }
    }
    attribution.ForwardAdImpression(R"({"adNetwork":"test","revenue":0.01})");
    WorkerPool::Shared().WaitIdle();
    std::ifstream file(StorageFolders::Current().persistentData / LocalInstallAttribution::EventsFileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 301u);
    for (int i = 0; i < 300; ++i) {
        const auto& l = lines[static_cast<size_t>(i)];
        if (i % 3 == 0) {
            EXPECT_EQ(l.value("name", ""), "named_" + std::to_string(i));
        } else if (i % 3 == 1) {
            EXPECT_EQ(l.value("name", ""), "detail_" + std::to_string(i));
            EXPECT_EQ(l.value("category", ""), "500");
        } else {
            EXPECT_EQ(l.value("kind", ""), "resource_spent");
            EXPECT_EQ(l.value("texts", nlohmann::json()), nlohmann::json({"currency", "coins", ""}));
            EXPECT_EQ(l.value("value", 0), -i);
        }
    }
    EXPECT_EQ(lines[300].value("kind", ""), "ad_impression");
    EXPECT_EQ(lines[300].value("impression", nlohmann::json()),
              nlohmann::json({{"adNetwork", "test"}, {"revenue", 0.01}}));
}

} // namespace
} // namespace sp::test
