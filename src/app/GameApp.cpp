#include "app/GameApp.h"

#include "app/FrontEnd.h"
#include "core/FatalError.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/IoActivity.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"
#include "scenes/PopupShowcaseScene.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ShowcaseScene.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace sp {

namespace {

int Fail(const std::string& reason) {
    std::fprintf(stderr, "scratchpot: fatal: %s\n", reason.c_str());
    return 1;
}

// Input, drawing and the extra scenes of the front end; the scene to start in, or -1.
int StartFrontEnd(Engine& engine, FrontEnd& frontEnd, const CommandLine& options, std::string& error) {
    scenes::RegisterShowcaseScene(engine);
    scenes::RegisterPopupScenes(engine);
    frontEnd.Attach(engine);
    return FrontEnd::StartScene(engine, options.scene, error);
}

} // namespace

int RunGame(const CommandLine& options) {
    LocalizationManager::UseInvariantCulture();

    std::string error;
    auto settings =
        GameSettings::Load(options.settingsFile.empty() ? GameSettings::DefaultFile()
                                                        : std::filesystem::path(options.settingsFile),
                           error);
    if (!settings) return Fail(error);
    GameSettings::SetCurrent(*settings);

    StorageFolders folders = StorageFolders::ForDesktop(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folders.persistentData, ec);
    std::filesystem::create_directories(folders.cache, ec);
    if (ec)
        return Fail("cannot create the data folders under " + folders.persistentData.parent_path().string());
    StorageFolders::SetCurrent(folders);

    bool headless = options.headless;
    FrontEnd frontEnd(options, headless); // a window unless headless, or when there is no display
    bool simulated = headless && !options.realtime && options.headless;

    SystemClock systemClock;
    ManualClock simulatedClock(systemClock.UtcNow());
    Clock& clock = simulated ? static_cast<Clock&>(simulatedClock) : systemClock;
    Random random;
    Engine engine(clock, random);
    scenes::RegisterGameScenes(engine);
    int startScene = StartFrontEnd(engine, frontEnd, options, error);
    if (startScene < 0) return Fail(error);
    engine.LoadSceneNow(startScene);

    const double frame = 1.0 / 60.0;
    auto nextFrame = std::chrono::steady_clock::now();
    bool paused = false, resumed = false;
    while (!engine.hasQuit()) {
        if (simulated) {
            // Let file jobs and requests in flight finish, so that they take no game time.
            IoActivity::Settle(10000);
            simulatedClock.Advance(frame);
        } else {
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        }
        engine.RunFrame();
        double t = engine.time().time;
        if (FatalError::Raised()) return Fail(FatalError::Reason());
        if (options.pauseAt >= 0 && !paused && t >= options.pauseAt) {
            paused = true;
            Log::Info("app paused at " + std::to_string(t) + " s");
            engine.SetPaused(true);
        }
        if (paused && !resumed && options.resumeAt >= 0 && t >= options.resumeAt) {
            resumed = true;
            Log::Info("app resumed at " + std::to_string(t) + " s");
            engine.SetPaused(false);
        }
        if (options.seconds >= 0 && t >= options.seconds && !engine.quitRequested()) engine.Quit(0);
    }
    return engine.exitCode();
}

} // namespace sp
