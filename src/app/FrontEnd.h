#pragma once

#include "app/CommandLine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace sp {

class Engine;

// What the player sees, hears and touches: the window (or the headless renderer), the pointer
// input, the scripted input source, the sound output, and the screenshot the command line asks for.
class FrontEnd {
public:
    // Opens the window when the command line does not ask for headless play; when no window can
    // be had it says so and leaves headless set.
    explicit FrontEnd(const CommandLine& options, bool& headless);
    ~FrontEnd();

    // Hooks input and drawing into the engine's frame.
    void Attach(Engine& engine);
    // The scene to start in: the --scene option's (by name, any case), else the start scene; -1
    // with the reason when there is no such scene.
    static int StartScene(const Engine& engine, const std::string& name, std::string& error);

    ScriptedInput* scripted() { return scripted_.get(); }
    EventSystem* events() { return events_.get(); }
    Renderer* renderer() { return renderer_.get(); }

private:
    void Render(Engine& engine);
    const CommandLine& options_;
    bool windowed_ = false;
    bool shotTaken_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<ScriptedInput> scripted_;
    std::unique_ptr<SdlInput> sdlInput_;
};

} // namespace sp
