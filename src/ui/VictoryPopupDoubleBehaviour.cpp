#include "ui/VictoryPopupDoubleBehaviour.h"

#include "ads/AdsManager.h"
#include "core/GlobalCallbacks.h"
#include "economy/InventoryManager.h"
#include "persistence/SaveManager.h"
#include "ui/PopupFactory.h"

namespace sp {

namespace {

void PayAgain(const std::vector<CurrencyValue>& list) {
    if (InventoryManager* inventory = InventoryManager::instanceOrNull())
        for (const CurrencyValue& v : list)
            inventory->AddAmount(v.currency, v.value);
    for (const CurrencyValue& v : list)
        GlobalCallbacks::CurrencyChangedDlg.NotifyAction(v);
    SaveManager::Request();
    if (PopupFactory* factory = PopupFactory::instanceOrNull()) factory->ShowVictoryAnotherPopup(list);
}

} // namespace

void VictoryPopupDoubleBehaviour::DoubleIt() {
    // A second tap while the popup is already closing asks for no second video.
    if (isClosing()) return;
    std::vector<CurrencyValue> list = rewards;
    if (AdsManager* ads = AdsManager::instanceOrNull())
        ads->WatchRewardedAdWithAction("double_reward", [list] { PayAgain(list); });
    else
        Log::Error("VictoryPopupDoubleBehaviour: no ads manager");
    DisableObject();
}

} // namespace sp
