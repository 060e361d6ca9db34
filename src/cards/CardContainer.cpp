#include "cards/CardContainer.h"

#include "analytics/TrackingManager.h"
#include "core/GlobalCallbacks.h"
#include "core/RuntimeValues.h"
#include "economy/InventoryManager.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/SaveManager.h"
#include "ui/PopupFactory.h"

#include <algorithm>

namespace sp {

namespace {

bool BasicCardsLoaded() {
    return BasicCardSaveManager::exists() && BasicCardSaveManager::instance()->isLoaded();
}

} // namespace

void CardContainer::OnCreated() {
    StartTask(DoStart());
}

void CardContainer::OnShown() {
    GlobalCallbacks::BasicCardPlayedDlg.Register(this, &CardContainer::OnCardPlayed);
}

void CardContainer::OnHidden() {
    GlobalCallbacks::BasicCardPlayedDlg.Unregister(this, &CardContainer::OnCardPlayed);
}

FrameTask CardContainer::DoStart() {
    co_await Until(BasicCardsLoaded); // the record is loaded only after the tables
    int available = BasicCardSaveManager::instance()->GetAvailable();
    if (available <= 0) co_return; // the placeholder shows itself
    Deal(available);
}

void CardContainer::PlaceCard(BasicScratchCard* card, int position) {
    if (!card || !refRT) return;
    SceneObject& o = card->object();
    Vec2 target = refRT->rect().WorldPosition() + Vec2{FanStep * position, FanStep * position};
    Vec2 delta = target - o.rect().WorldPosition();
    if (SceneObject* parent = o.parent()) delta = parent->rect().LocalToWorld().Inverse().ApplyVector(delta);
    o.rect().anchoredPosition = o.rect().anchoredPosition + delta;
}

void CardContainer::PushCards(int nCards) {
    if (!cardTemplate) {
        Log::Error("CardContainer has no card template");
        return;
    }
    for (int i = static_cast<int>(cards.size()); i < nCards; ++i) {
        BasicScratchCard* card = engine().Build([&] { return cardTemplate(&object()); });
        if (!card) return;
        PlaceCard(card, i);
        cards.emplace_back(card);
        card->object().SetAsFirstSibling(); // behind every card already dealt
    }
}

void CardContainer::RemoveTopCard() {
    std::erase_if(cards, [](const Ref<BasicScratchCard>& c) { return !c; });
    if (cards.empty()) return;
    BasicScratchCard* removed = cards.front().get();
    cards.erase(cards.begin());
    for (size_t i = 0; i < cards.size(); ++i)
        PlaceCard(cards[i].get(), static_cast<int>(i));
    removed->object().SetActive(false);
    Component::Destroy(&removed->object());
}

void CardContainer::ShowNextCard() {
    if (RuntimeValues* runtime = RuntimeValues::instanceOrNull())
        runtime->StopDurationAction(RuntimeActionEnum::Scratching);
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    int available = basic ? basic->GetAvailable() : 0;
    if (available <= 0)
        GlobalCallbacks::OutOfCardsDlg.NotifyAction();
    else
        Deal(available);
}

void CardContainer::Deal(int available) {
    PushCards(std::min(nMaxShow, available));
    StartTask(WaitAndNotify());
}

FrameTask CardContainer::WaitAndNotify() {
    co_await EndOfFrame();
    if (BasicScratchCard* top = topCard()) GlobalCallbacks::NewTopCardDlg.NotifyAction(top);
}

void CardContainer::OnCardPlayed(FeaturePlayedResult playResult) {
    // The mission tracker arrives with the missions; until then no mission is ever finished here.
    const bool missionWasDone = false;

    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (basic) {
        basic->AddAvailable(-1);
        basic->AddUnlocked(-1);
        basic->AddPlayed(1);
    }
    if (TrackingManager* tracking = TrackingManager::instanceOrNull()) tracking->TrackEvent("card_scratched");
    if (!playResult.isFTUE && basic) basic->IncrementRewardCount(playResult.rewardIndex);
    GlobalCallbacks::ItemPlayedDlg.NotifyAction(FeatureEnum::Basic);
    for (const CurrencyValue& reward : playResult.rewardList) {
        if (InventoryManager* inventory = InventoryManager::instanceOrNull())
            inventory->AddAmount(reward.currency, reward.value);
        GlobalCallbacks::CurrencyChangedDlg.NotifyAction(reward);
    }
    SaveManager::Request();

    Ref<CardContainer> self(this);
    auto onOk = [self, missionWasDone] {
        if (self) self->OnVictoryConfirmed(missionWasDone);
    };
    if (PopupFactory* popups = PopupFactory::instance())
        popups->ShowVictoryPopup(playResult.rewardList, onOk);
}

void CardContainer::OnVictoryConfirmed(bool missionWasDone) {
    RemoveTopCard();
    ShowNextCard();
    (void)missionWasDone; // the mission popup follows once the mission tracker exists
}

} // namespace sp
