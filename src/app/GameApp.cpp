#include "app/GameApp.h"

#include "app/Autoplay.h"
#include "app/FrontEnd.h"
#include "backend/ReferenceBackend.h"
#include "core/FatalError.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "platform/BackendProbeReachability.h"
#include "platform/Engine.h"
#include "platform/FixedReachability.h"
#include "platform/IoActivity.h"
#include "platform/Log.h"
#include "platform/StorageFolders.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/UrlRules.h"
#include "scenes/PopupShowcaseScene.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ShowcaseScene.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace sp {

namespace {

int Fail(const std::string& reason) {
    std::fprintf(stderr, "scratchpot: fatal: %s\n", reason.c_str());
    return 1;
}

// Readies the game's network before the engine starts. In "embedded" mode (the default) the
// reference backend starts in this process on a loopback port with its data in the persistent
// data folder, and the game talks to it over HTTP as to a remote one; in "remote" mode the
// settings name the backend. Then the transport's CA file and the network reachability
// ("/network/reachability": "probe" the backend, the default, or a fixed "reachable" or
// "unreachable"). The holder stops it all again; null, with the reason, when it cannot start.
std::shared_ptr<void> StartOnline(std::string& error) {
    GameSettings& settings = GameSettings::Current();
    std::shared_ptr<backend::ReferenceBackend> server;
    if (settings.backend.mode == "embedded") {
        try {
            backend::ReferenceBackend::Options o;
            o.database = StorageFolders::Current().persistentData / "backend.db";
            o.settings = backend::BackendSettings::FromJson(settings.raw);
            server = std::make_shared<backend::ReferenceBackend>(std::move(o));
        } catch (const std::exception& e) {
            error = std::string("embedded backend: ") + e.what();
            return nullptr;
        }
        if (!server->Start(error)) return nullptr;
        settings.backend.rootAddress = server->RootAddress();
        settings.events.host = server->RootAddress();
    } else if (settings.backend.mode == "remote") {
        std::string refused = UrlRules::CheckAllowed(settings.backend.rootAddress);
        if (settings.backend.rootAddress.empty() || !refused.empty()) {
            error = "backend.rootAddress '" + settings.backend.rootAddress +
                    "' cannot be used: " + (refused.empty() ? "it is empty" : refused);
            return nullptr;
        }
    } else {
        error = "backend.mode must be \"embedded\" or \"remote\", not \"" + settings.backend.mode + "\"";
        return nullptr;
    }
    CurlHttpTransport::DefaultOptions().caFile = settings.backend.caFile;

    std::string reachability = settings.Get<std::string>("/network/reachability", "probe");
    if (reachability == "probe")
        NetworkReachability::Install(
            std::make_shared<BackendProbeReachability>(settings.backend.rootAddress));
    else if (reachability == "reachable" || reachability == "unreachable")
        NetworkReachability::Install(std::make_shared<FixedReachability>(
            reachability == "reachable" ? Reachability::ReachableViaLocalAreaNetwork
                                        : Reachability::NotReachable));
    else {
        error = "network.reachability must be \"probe\", \"reachable\" or \"unreachable\"";
        return nullptr;
    }
    Log::Info("Backend (" + settings.backend.mode + "): " + settings.backend.rootAddress);
    struct Holder {
        std::shared_ptr<backend::ReferenceBackend> server;
        ~Holder() { // the client's connections first, then the server
            HttpTransport::Install(nullptr);
            NetworkReachability::Install(nullptr);
            if (server) server->Stop();
        }
    };
    auto holder = std::make_shared<Holder>();
    holder->server = std::move(server);
    return holder;
}

// Input, drawing and the extra scenes of the front end; the scene to start in, or -1.
int StartFrontEnd(Engine& engine, FrontEnd& frontEnd, const CommandLine& options, std::string& error) {
    scenes::RegisterShowcaseScene(engine);
    scenes::RegisterPopupScenes(engine);
    frontEnd.Attach(engine);
    // headless play: the cards play themselves (staying for a screenshot still to come)
    if (options.autoplay >= 0)
        Autoplay::Start(engine, *frontEnd.scripted(), options.autoplay, options.screenshot.empty());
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
    std::shared_ptr<void> online = StartOnline(error);
    if (!online) return Fail(error);

    bool headless = options.headless;
    FrontEnd frontEnd(options, headless); // a window unless headless, or when there is no display
    bool simulated = headless && !options.realtime && options.headless;

    SystemClock systemClock;
    ManualClock simulatedClock(systemClock.UtcNow());
    Clock& clock = simulated ? static_cast<Clock&>(simulatedClock) : systemClock;
    Random random(options.seed ? *options.seed : std::random_device{}());
    Log::Info("Random seed: " + std::to_string(random.Seed()));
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
