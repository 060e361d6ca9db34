#include "ads/MainMenuAdController.h"

#include "ads/AdsManager.h"

namespace sp {

void MainMenuAdController::OnShown() {
    StartTask(WaitForAds());
}

FrameTask MainMenuAdController::WaitForAds() {
    co_await Until([] { return AdsManager::exists(); });
}

void MainMenuAdController::OnHidden() {
    if (AdsManager* ads = AdsManager::instanceOrNull()) ads->HideBanner();
}

} // namespace sp
