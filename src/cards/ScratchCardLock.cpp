#include "cards/ScratchCardLock.h"

#include "ads/AdsManager.h"
#include "core/GlobalCallbacks.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/SaveManager.h"

namespace sp {

namespace {
void SetShown(const Ref<SceneObject>& o, bool show) {
    if (o) o->SetActive(show);
}
} // namespace

void ScratchCardLock::OnShown() {
    GlobalCallbacks::NewTopCardDlg.Register(this, &ScratchCardLock::OnNewTopCard);
    myCard = object().GetComponent<BasicScratchCard>();
    SetShown(lockedElements, false);
    if (isTopCard) CheckAndUnlock();
}

void ScratchCardLock::OnHidden() {
    GlobalCallbacks::NewTopCardDlg.Unregister(this, &ScratchCardLock::OnNewTopCard);
}

void ScratchCardLock::OnNewTopCard(BasicScratchCard* card) {
    if (!card || card != myCard.get()) return;
    isTopCard = true;
    CheckAndUnlock();
}

void ScratchCardLock::CheckAndUnlock() {
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (basic && basic->GetUnlocked() > 0) {
        Unlock();
        return;
    }
    if (cover) cover->interactable = true;
    SetShown(lockedElements, true);
}

void ScratchCardLock::RequestUnlock() {
    ShowAdAndUnlock();
}

void ScratchCardLock::ShowAdAndUnlock() {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    Ref<ScratchCardLock> self(this);
    ads->WatchRewardedAdWithAction(Placement,
                                   [self] {
                                       if (!self) return;
                                       self->UnlockCardBatch();
                                       self->Unlock();
                                   },
                                   {});
}

void ScratchCardLock::UnlockCardBatch() {
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (!basic) return;
    basic->AddUnlocked(basic->GetNumberOfCardsToUnlock());
    SaveManager::Request();
}

void ScratchCardLock::Unlock() {
    if (cover) cover->object().SetActive(false);
    SetShown(lockedElements, false);
    // a card shown again after it was unlocked keeps the reward it drew (and needs no hint)
    if (!myCard || myCard->isActivated()) return;
    myCard->Activate();
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (!basic) return;
    if (basic->HasShownTutorial()) {
        SetShown(regularTutorial, true);
    } else {
        basic->SetHasShownTutorial();
        SetShown(firstTimeTutorial, true);
    }
}

} // namespace sp
