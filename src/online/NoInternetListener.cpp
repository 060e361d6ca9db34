#include "online/NoInternetListener.h"

#include "core/GameSettings.h"
#include "core/GlobalCallbacks.h"
#include "core/SceneObjectExtensions.h"
#include "online/OnlineManager.h"
#include "platform/Engine.h"

namespace sp {

void NoInternetListener::OnCreated() {
    offerwallInitialized_ = GameSettings::Current().Get<bool>("/offerwall/assumeInitialized", false);
    SetUpdating(true);
}

void NoInternetListener::OnFirstFrame() {
    object().MarkSurvivesSceneLoads();
    SceneObjectExtensions::SetActiveFast(blockingPopupRef.get(), false);
}

void NoInternetListener::OnUpdate() {
    OnlineManager* online = OnlineManager::instanceOrNull();
    if (!online || engine().activeSceneName() != "MainScreen") return;
    bool isOnline = online->isInitialized() && online->HasInternet() && online->IsCurrentTimeValid() &&
                    offerwallInitialized_;
    SceneObject* popup = blockingPopupRef.get();
    if (isOnline) {
        SceneObjectExtensions::SetActiveFast(popup, false);
        if (!hasInternet) {
            hasInternet = true;
            GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(false);
        }
    } else {
        SceneObjectExtensions::SetActiveFast(popup, true);
        if (popup) popup->SetAsLastSibling();
        if (hasInternet) {
            hasInternet = false;
            GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(true);
        }
    }
}

} // namespace sp
