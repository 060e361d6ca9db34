#include "app/FrontEnd.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sp {

FrontEnd::FrontEnd(const CommandLine& options, bool& headless) : options_(options) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!headless) {
        std::string error;
        Renderer::Options o;
        o.headless = false;
        o.vsync = false; // the frame loop keeps the pace
        renderer_ = Renderer::Create(o, error);
        if (renderer_) {
            windowed_ = true;
        } else {
            Log::Warning("no window (" + error + "); running headless at wall-clock pace");
            headless = true;
        }
    }
    AudioDevice::Open();
}

FrontEnd::~FrontEnd() {
    AudioDevice::Close();
    renderer_.reset();
}

void FrontEnd::Attach(Engine& engine) {
    events_ = std::make_unique<EventSystem>(engine);
    scripted_ = std::make_unique<ScriptedInput>(*events_);
    if (windowed_) sdlInput_ = std::make_unique<SdlInput>(engine, *events_);
    engine.inputHook = [this, &engine] {
        if (sdlInput_) sdlInput_->Poll();
        scripted_->Update(engine.time().time);
    };
    engine.renderHook = [this, &engine] { Render(engine); };
}

void FrontEnd::Render(Engine& engine) {
    bool due =
        !options_.screenshot.empty() && !shotTaken_ && engine.time().time >= options_.screenshotAt - 1e-9;
    if (due && !renderer_) {
        std::string error;
        renderer_ = Renderer::Create(Renderer::Options{}, error);
        if (!renderer_) {
            std::fprintf(stderr, "scratchpot: fatal: %s\n", error.c_str());
            shotTaken_ = true;
            engine.Quit(1);
            return;
        }
    }
    if (windowed_ || due) renderer_->Draw(engine);
    if (due) {
        shotTaken_ = true;
        std::string error;
        if (!renderer_->SaveScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "scratchpot: fatal: %s\n", error.c_str());
            engine.Quit(1);
        } else {
            Log::Info("screenshot written to " + options_.screenshot);
            if (options_.seconds < 0 || options_.seconds <= engine.time().time) engine.Quit(0);
        }
    }
    if (windowed_) renderer_->Present();
}

int FrontEnd::StartScene(const Engine& engine, const std::string& name, std::string& error) {
    if (name.empty()) return 0;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (int i = 0; i < 1000; ++i)
        if (const Scene* s = engine.FindScene(i); s && lower(s->name) == lower(name)) return i;
    error = "no scene named '" + name + "'";
    return -1;
}

} // namespace sp
