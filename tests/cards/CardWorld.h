#pragma once

#include "ads/AdsManager.h"
#include "analytics/TrackingManager.h"
#include "cards/BasicScratchCard.h"
#include "cards/CardContainer.h"
#include "cards/NoCardsPlaceholder.h"
#include "cards/ScratchCardLock.h"
#include "economy/RewardGenerator.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/FeatureSaveWorld.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdVideoView.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/CardLooks.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneBuilders.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundManager.h"
#include "ui/PopupFactory.h"
#include "ui/VictoryPopupBehaviour.h"

namespace sp::test {

// The managers the card screens need, on a hand-made configuration: 10 cards a day refilling an
// hour after the last one; 3 unlocked at first (then rows (1, 3), (2, 2)); every card pays 100
// or 200 coins. The main screen is built by MainScreen() once the test has set the record.
class CardWorld : public FeatureSaveWorld {
public:
    explicit CardWorld(DateTime start = DateTime::FromParts(2026, 3, 10, 12, 0, 0), uint64_t seed = 7070)
        : FeatureSaveWorld(start, seed) {
        Config& c = config();
        c.basicUnlock_FTUE = {{3, 1}, {1, 4}};
        c.basicUnlock = {{1, 3}, {2, 2}};
        c.basicCardRewards = {Row(Item("coins_100", {{Currency::Coin, 100}}), 50),
                              Row(Item("coins_200", {{Currency::Coin, 200}}), 50)};
        c.basicCardRewards_FTUE = {};
        engine.Build([&] {
            scenes::AddAnimationCurveHolder(engine);
            scenes::AddCardVisualHolder(engine);
            engine.CreateObject("RewardGenerator")->AddComponent<RewardGenerator>();
            auto* sound = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
            sound->soundsData = SoundLibrary::GameSounds();
            engine.CreateObject("TrackingManager")->AddComponent<TrackingManager>();
            // the mediation link is up (the tracking manager has no attribution service here)
            engine.CreateObject("AdsManager")->AddComponent<AdsManager>()->mediationLinkReady = [] {
                return true;
            };
            return sound;
        });
        AdMediation::Instance().settings.videoSeconds = 2;
        basic = Feature<BasicCardSaveManager>();
    }

    // The main screen, as the game builds it.
    void MainScreen() {
        engine.Build([&] {
            scenes::BuildMainMenu(engine);
            return 0;
        });
        Frames(3);
    }

    BasicCardFeatureSave& record() { return saveObject().bc; }
    CardContainer* container() { return CardContainer::instance(); }
    PopupFactory* popups() { return PopupFactory::instance(); }
    NoCardsPlaceholder* placeholder() {
        SceneObject* o = engine.FindObject("MainCanvas/NoCardsPlaceholder");
        return o ? o->GetComponent<NoCardsPlaceholder>() : nullptr;
    }
    BasicScratchCard* top() { return container()->topCard(); }
    ScratchCardLock* lockOf(BasicScratchCard* card) { return card->object().GetComponent<ScratchCardLock>(); }
    VictoryPopupBehaviour* victory() { return popups()->VictoryPopupRef.get(); }
    bool victoryOpen() {
        VictoryPopupBehaviour* v = victory();
        return v && v->object().activeInHierarchy() && !v->isClosing();
    }
    double coins() { return inventory->GetAmount(Currency::Coin); }

    // Scratches the whole main area of the top card off and runs until its victory popup is up.
    void FinishTopCard() {
        BasicScratchCard* card = top();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isActivated());
        card->mainArea->manager->FillInstantly();
        ASSERT_TRUE(RunUntil([&] { return victoryOpen(); }, 5));
    }
    // Taps OK on the victory popup once its button takes taps, and lets it close.
    void ConfirmVictory() {
        ASSERT_TRUE(RunUntil([&] { return victory()->okAction->isActiveAndEnabled(); }, 3));
        victory()->okAction->Click();
        ASSERT_TRUE(RunUntil([&] { return !victory()->object().activeInHierarchy(); }, 3));
        Frames(2);
    }
    void PlayTopCard() {
        FinishTopCard();
        ConfirmVictory();
    }
    // Where card i of the stack should sit.
    Vec2 StackSpot(int i) {
        return container()->refRT->rect().WorldPosition() +
               Vec2{CardContainer::FanStep * i, CardContainer::FanStep * i};
    }

    BasicCardSaveManager* basic = nullptr;
};

} // namespace sp::test
