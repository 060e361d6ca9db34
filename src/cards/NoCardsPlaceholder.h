#pragma once

#include "platform/ui/Text.h"

namespace sp {

class BasicScratchCard;

// Shown instead of the stack while no card is left: counts down to the refill time, then
// refills the cards and has the container deal them.
class NoCardsPlaceholder : public Component {
public:
    Ref<SceneObject> visual;
    Ref<Text> cooldownText;

    void Show();
    void Hide();
    void OnOutOfCards();
    void OnNewTopCard(BasicScratchCard* card);

    // "Come back in\n" and the time left, for a number of whole seconds.
    static std::string CooldownText(int64_t seconds);

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask WaitAndDecide();
    FrameTask ShowCooldown();
    TaskHandle cooldown_;
};

} // namespace sp
