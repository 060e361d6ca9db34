#include "ui/VictoryPopupBehaviour.h"

#include "config/ItemData.h"
#include "economy/CurrencyExtensions.h"
#include "platform/Engine.h"
#include "platform/render/GameArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace sp {

void VictoryPopupBehaviour::OnShown() {
    DelayEnableButton(okAction.get());
    StartTask(RevealLater());
}

FrameTask VictoryPopupBehaviour::RevealLater() {
    co_await Seconds(0.25);
    if (Text* t = rewardText.get()) t->object().SetActive(true);
    if (SceneObject* panel = mainPanel.get()) panel->SetActive(true);
}

void VictoryPopupBehaviour::SetRewardData(const std::vector<CurrencyValue>& list) {
    Text* text = rewardText.get();
    countUp_.Stop();
    if (!list.empty() && list.front().currency == Currency::Card) {
        if (text) text->SetText(EmptySlotText);
        return;
    }
    rewards = list;
    if (Image* icon = rewardIcon.get(); icon && !list.empty())
        icon->SetSprite(GameArt::CurrencyIcon(CurrencyExtensions::SpriteIndex(list.front().currency)));
    if (!text) return;
    text->SetText(ItemData::GetListString(list));
    text->object().SetActive(true);
    if (countUpTime > 0 && isActiveAndEnabled()) countUp_ = StartTask(CountUp(list));
}

// The list's text with every amount at the given fraction of its value, rounded down, until the
// last frame shows the list's own text.
FrameTask VictoryPopupBehaviour::CountUp(std::vector<CurrencyValue> list) {
    float elapsed = 0;
    while (elapsed < countUpTime) {
        float f = elapsed / countUpTime;
        std::vector<CurrencyValue> shown = list;
        for (CurrencyValue& v : shown) {
            double scale = v.currency == Currency::Dollar ? 100.0 : 1.0;
            v.value = std::floor(v.value * f * scale) / scale;
        }
        if (Text* t = rewardText.get()) t->SetText(ItemData::GetListString(shown));
        co_await EndOfFrame();
        elapsed += Time::deltaTime();
    }
    if (Text* t = rewardText.get()) t->SetText(ItemData::GetListString(list));
}

void VictoryPopupBehaviour::CleanUp() {
    if (Button* b = okAction.get()) b->onClick.RemoveAllListeners();
}

} // namespace sp
