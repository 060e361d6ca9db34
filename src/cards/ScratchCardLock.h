#pragma once

#include "cards/BasicScratchCard.h"
#include "platform/ui/Button.h"

namespace sp {

// Keeps its card locked until the player's allowance or a rewarded video unlocks it. Only the top
// card of the stack is ever unlocked; the cards behind it stay inert.
class ScratchCardLock : public Component {
public:
    static constexpr const char* Placement = "extra_cards";

    Ref<Button> cover; // over the card; its click is bound to RequestUnlock
    Ref<SceneObject> lockedElements;
    Ref<SceneObject> regularTutorial;
    Ref<SceneObject> firstTimeTutorial;
    Ref<BasicScratchCard> myCard; // found when shown
    bool isTopCard = false;

    // Watches a rewarded video for more cards; a completed video unlocks this card.
    void RequestUnlock();
    void OnNewTopCard(BasicScratchCard* card);

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void ShowAdAndUnlock();
    void CheckAndUnlock();
    void Unlock();
    void UnlockCardBatch();
};

} // namespace sp
