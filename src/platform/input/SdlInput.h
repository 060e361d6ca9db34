#pragma once

namespace sp {

class Engine;
class EventSystem;

// The window's events: mouse and fingers to the event system, the wheel to scroll views, focus
// lost and regained to the engine's pause, closing the window to quitting.
class SdlInput {
public:
    SdlInput(Engine& engine, EventSystem& events) : engine_(engine), events_(events) {}
    void Poll();

private:
    Engine& engine_;
    EventSystem& events_;
};

} // namespace sp
