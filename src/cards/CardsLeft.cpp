#include "cards/CardsLeft.h"

#include "persistence/BasicCardSaveManager.h"
#include "persistence/SaveManager.h"

namespace sp {

void CardsLeft::OnShown() {
    textComp = object().GetComponent<Text>();
    StartTask(Refresh());
}

FrameTask CardsLeft::Refresh() {
    co_await Until([] { return SaveManager::exists(); });
    co_await Until([] { return BasicCardSaveManager::exists(); });
    co_await Until([] { return BasicCardSaveManager::instance()->isLoaded(); });
    while (true) {
        if (BasicCardSaveManager* basic = BasicCardSaveManager::instance(); basic && textComp)
            textComp->SetText(std::to_string(basic->GetAvailable()) + " cards left");
        co_await Seconds(1);
    }
}

} // namespace sp
