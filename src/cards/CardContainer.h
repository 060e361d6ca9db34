#pragma once

#include "cards/BasicScratchCard.h"
#include "core/AppSingleton.h"
#include "economy/FeaturePlayedResult.h"

#include <functional>
#include <vector>

namespace sp {

// Deals the stack of basic cards and keeps it laid out: the top card sits at refRT, every card
// behind it 7 units further right and up, at most nMaxShow cards at once. When the top card has
// been scratched it pays the reward, shows the victory popup, and after OK deals the next card or
// announces that the cards have run out. The counts live in the basic cards' save record.
class CardContainer : public AppSingleton<CardContainer> {
public:
    // Builds a fresh card under the given parent (the container's object).
    using CardTemplate = std::function<BasicScratchCard*(SceneObject* parent)>;
    static constexpr float FanStep = 7.0f; // units right and up per card behind the top one

    CardTemplate cardTemplate; // set in the scene
    Ref<SceneObject> refRT;    // where the top card sits; set in the scene
    int nMaxShow = 4;
    std::vector<Ref<BasicScratchCard>> cards; // cards[0] is the top card

    // Deals up to the number of cards left, or raises OutOfCardsDlg when there are none.
    void ShowNextCard();
    // Fills the stack up to nCards cards, each new one behind the others.
    void PushCards(int nCards);
    void RemoveTopCard();
    void OnCardPlayed(FeaturePlayedResult playResult);

    BasicScratchCard* topCard() const { return cards.empty() ? nullptr : cards.front().get(); }

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnHidden() override;

private:
    FrameTask DoStart();
    // Fills the stack from the cards left and announces the top card at the end of the frame.
    void Deal(int available);
    FrameTask WaitAndNotify();
    void PlaceCard(BasicScratchCard* card, int position);
    void OnVictoryConfirmed(bool missionWasDone);
};

} // namespace sp
