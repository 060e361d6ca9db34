#include "core/SplashScreen.h"

#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "config/CsvLoadingManager.h"
#include "core/FatalError.h"
#include "core/Invariant.h"
#include "core/RuntimeSceneManager.h"
#include "effects/FrameTaskUtils.h"
#include "notifications/LocalNotificationsManager.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"

namespace sp {

void SplashScreen::OnFirstFrame() {
    StartTask(Boot());
}

void SplashScreen::Note(int bootStep, const std::string& text) {
    stepReached_ = bootStep;
    Log::Info("Boot step " + std::to_string(bootStep) + " at " + Invariant::FixedText(Time::time()) +
              " s: " + text);
}

void SplashScreen::Advance() {
    progress_ += step;
    StartTask(FillAnimation(progress_, animStep));
}

FrameTask SplashScreen::WaitFor(int bootStep, const char* what, std::function<bool()> ready) {
    Note(bootStep, std::string("waiting for ") + what);
    co_await Until([&] { return ready() || FatalError::Raised(); });
    if (FatalError::Raised() && !ready()) {
        if (statusText) statusText->SetText(FatalError::Reason());
        Log::Error("Boot stopped at step " + std::to_string(bootStep) + ": " + FatalError::Reason());
        co_await Until([] { return false; }); // stays at this step
    }
}

FrameTask SplashScreen::Boot() {
    progress_ = 0;
    Note(1, "start");
    co_await EndOfFrame();
    Advance();
    Note(2, "progress 1/7");
    co_await Seconds(stepTime);
    co_await WaitFor(3, "the configuration tables", [] { return CsvLoadingManager::IsLoaded(); });
    Advance();
    Note(4, "progress 2/7");
    co_await Seconds(stepTime);
    co_await WaitFor(5, "the save", [] { return SaveManager::exists(); });
    Advance();
    Note(6, "progress 3/7");
    co_await Seconds(stepTime);
    Advance();
    Note(7, "progress 4/7");
    co_await Seconds(stepTime);
    co_await WaitFor(8, "the tracking manager", [] { return TrackingManager::exists(); });
    Advance();
    Note(9, "progress 5/7");
    co_await Seconds(stepTime);
    co_await WaitFor(10, "the notifications manager", [] { return LocalNotificationsManager::exists(); });
    Advance();
    Note(11, "progress 6/7");
    co_await Seconds(stepTime);
    co_await WaitFor(12, "the ads manager", [] { return AdsManager::exists(); });
    Advance();
    Note(13, "progress 7/7");
    co_await Seconds(stepTime);
    Note(14, "fading out, pushing scene 1 (MainScreen)");
    StartTask(FrameTaskUtils::FadeAllChildren(&object(), stepTime, 1.0f, 0.0f, false, 0.0f));
    RuntimeSceneManager::instance()->Push(SceneIndex::MainMenu);
    co_await Seconds(stepTime);
    Note(15, "done");
    object().SetActive(false);
}

FrameTask SplashScreen::FillAnimation(float targetProgress, float time) {
    if (!fillProgress) co_return;
    float initial = fillProgress->fillAmount;
    float dt = 0;
    while (dt < time) {
        if (!fillProgress) co_return;
        fillProgress->fillAmount = initial + dt * (targetProgress - initial) / time;
        co_await EndOfFrame();
        dt += Time::deltaTime();
    }
}

} // namespace sp
