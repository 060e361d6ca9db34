#pragma once

#include "analytics/Api.h"
#include "platform/Component.h"

#include <memory>

namespace sp {

// A developer test of the event client: a client of its own that gets a "test_event" every third
// frame, with the frame tick and the pauses forwarded, and its queue parked when the app quits.
class AnalyticsDemo : public Component {
public:
    std::shared_ptr<Api> api;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    FrameTask QueueEvents();
};

} // namespace sp
