#pragma once

#include "economy/Currency.h"
#include "ui/BasePopup.h"

#include <vector>

namespace sp {

class Image;
class Text;

// Shows what the player has just won. It pays nothing itself: the rewards are in the inventory
// before it opens. The amounts count up from zero to the won figures.
class VictoryPopupBehaviour : public BasePopup {
public:
    Ref<Button> okAction;
    Ref<Text> rewardText;
    std::vector<CurrencyValue> rewards; // the rewards last shown
    float countUpTime = 1.0f;           // seconds the amounts take to count up
    Ref<Image> rewardIcon;              // optional: shows the first reward's currency

    // A card reward (first entry) shows the empty-slot sentence and keeps the stored rewards;
    // anything else is stored and shown.
    void SetRewardData(const std::vector<CurrencyValue>& list);
    void CleanUp() override;

    static constexpr const char* EmptySlotText =
        "<size=65>You unlocked an empty slot. Complete all missions, so you can fill it.";

protected:
    void OnShown() override;

private:
    FrameTask RevealLater();
    FrameTask CountUp(std::vector<CurrencyValue> list);
    TaskHandle countUp_;
};

} // namespace sp
