#include "cards/NoCardsPlaceholder.h"

#include "cards/CardContainer.h"
#include "core/GlobalCallbacks.h"
#include "core/TimerUtility.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/SaveManager.h"

namespace sp {

std::string NoCardsPlaceholder::CooldownText(int64_t seconds) {
    return "Come back in\n" + TimerUtility::FormatSeconds(seconds, false);
}

void NoCardsPlaceholder::OnShown() {
    GlobalCallbacks::OutOfCardsDlg.Register(this, &NoCardsPlaceholder::OnOutOfCards);
    GlobalCallbacks::NewTopCardDlg.Register(this, &NoCardsPlaceholder::OnNewTopCard);
    StartTask(WaitAndDecide());
}

void NoCardsPlaceholder::OnHidden() {
    GlobalCallbacks::OutOfCardsDlg.Unregister(this, &NoCardsPlaceholder::OnOutOfCards);
    GlobalCallbacks::NewTopCardDlg.Unregister(this, &NoCardsPlaceholder::OnNewTopCard);
}

FrameTask NoCardsPlaceholder::WaitAndDecide() {
    // the record is loaded only after the tables and the save
    co_await Until(
        [] { return BasicCardSaveManager::exists() && BasicCardSaveManager::instance()->isLoaded(); });
    if (BasicCardSaveManager::instance()->GetAvailable() <= 0)
        Show();
    else
        Hide();
}

void NoCardsPlaceholder::OnOutOfCards() {
    if (BasicCardSaveManager* basic = BasicCardSaveManager::instance()) {
        basic->RefreshTimer();
        // the refill time must outlive a restart during the countdown
        SaveManager::Request();
    }
    Show();
}

void NoCardsPlaceholder::OnNewTopCard(BasicScratchCard*) {
    Hide();
}

void NoCardsPlaceholder::Show() {
    if (visual) visual->SetActive(true);
    cooldown_.Stop();
    cooldown_ = StartTask(ShowCooldown());
}

void NoCardsPlaceholder::Hide() {
    if (visual) visual->SetActive(false);
}

FrameTask NoCardsPlaceholder::ShowCooldown() {
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (!basic) co_return;
    const int64_t refill = basic->GetRefreshTimeInTicks();
    while (refill > TimerUtility::CurrentTime().ticks) {
        int64_t left = (refill - TimerUtility::CurrentTime().ticks) / TimeSpan::TicksPerSecond;
        if (cooldownText) cooldownText->SetText(CooldownText(left));
        co_await Seconds(1);
    }
    if ((basic = BasicCardSaveManager::instance())) basic->PerformGeneralReset();
    SaveManager::Request();
    if (CardContainer* container = CardContainer::instance()) container->ShowNextCard();
    Hide();
}

} // namespace sp
