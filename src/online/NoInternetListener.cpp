#include "online/NoInternetListener.h"

#include "core/GlobalCallbacks.h"
#include "core/SceneObjectExtensions.h"
#include "online/OnlineManager.h"
#include "platform/Engine.h"

namespace sp {

void NoInternetListener::OnCreated() {
    SetUpdating(true);
}

void NoInternetListener::OnFirstFrame() {
    object().MarkSurvivesSceneLoads();
    SceneObjectExtensions::SetActiveFast(blockingPopupRef.get(), false);
}

void NoInternetListener::OnUpdate() {
    OnlineManager* online = OnlineManager::instanceOrNull();
    if (!online || engine().activeSceneName() != "MainScreen") return;
    bool isOnline = online->isInitialized() && online->HasInternet() && online->IsCurrentTimeValid();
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
