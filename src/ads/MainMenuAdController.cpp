#include "ads/MainMenuAdController.h"

#include "ads/AdsManager.h"

namespace sp {

void MainMenuAdController::OnHidden() {
    if (AdsManager* ads = AdsManager::instanceOrNull()) ads->HideBanner();
}

} // namespace sp
