#include "analytics/AnalyticsDemo.h"

#include "analytics/TestEvent.h"
#include "platform/Engine.h"

namespace sp {

void AnalyticsDemo::OnCreated() {
    // The engine keeps running frames in the background, so nothing needs switching on for that.
    api = Api::CreateResumed(Api::Settings::FromGameSettings()); // the engine sends no resume at start
    SetUpdating(true);
    StartTask(QueueEvents());
}

FrameTask AnalyticsDemo::QueueEvents() {
    for (;;) {
        co_await NextFrame();
        co_await NextFrame();
        co_await NextFrame();
        TestEvent e;
        e.map_id = "Level_1";
        e.xp_gained = engine().random().Range(1, 10);
        api->AddEvent("test_event", EventType::test_event, std::move(e));
    }
}

void AnalyticsDemo::OnUpdate() {
    api->Tick();
}

void AnalyticsDemo::OnPause(bool paused) {
    api->OnPause(paused);
}

void AnalyticsDemo::OnQuit() {
    api->OnPause(true);
}

} // namespace sp
