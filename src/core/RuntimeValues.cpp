#include "core/RuntimeValues.h"

#include "analytics/TrackingManager.h"
#include "config/CsvLoadingManager.h"
#include "core/GlobalCallbacks.h"
#include "core/TimerUtility.h"
#include "economy/InventoryManager.h"
#include "notifications/LocalNotificationsManager.h"
#include "online/OnlineManager.h"
#include "online/OnlineSdk.h"
#include "persistence/BasicCardSaveManager.h"
#include "persistence/MissionSaveManager.h"
#include "persistence/PrizeCardSaveManager.h"
#include "persistence/SaveManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace sp {

namespace {

constexpr std::array<const char*, 7> cardMilestones{"1st_card_scratched.user", "2nd_card_scratched.user",
                                                    "3rd_card_scratched.user", "4th_card_scratched.user",
                                                    "5th_card_scratched.user", "6th_card_scratched.user",
                                                    "7th_card_scratched.user"};

void TrackFtue(const char* name) {
    if (TrackingManager* tracking = TrackingManager::instanceOrNull()) tracking->TrackFtueAction(name);
}

// The first or the second of a pair of milestones, by a play count of `first` or `first` + 1.
void TrackNth(int count, int first, const char* firstName, const char* secondName) {
    if (count == first)
        TrackFtue(firstName);
    else if (count == first + 1)
        TrackFtue(secondName);
}

int MissionPlayCount() {
    MissionSaveManager* missions = MissionSaveManager::instance();
    return missions && missions->isLoaded() ? missions->GetPlayed() : -1;
}

bool ExactlyOnePrizeCard() {
    PrizeCardSaveManager* prizes = PrizeCardSaveManager::instance();
    return prizes && prizes->isLoaded() && prizes->GetAllPrizes().size() == 1;
}

// The change as a whole number (toward zero), kept within the event's 32-bit field.
int32_t WholeChange(double value) {
    double whole = std::trunc(value);
    if (!(whole == whole)) return 0; // not a number
    whole = std::clamp(whole, static_cast<double>(std::numeric_limits<int32_t>::min()),
                       static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(whole);
}

SaveObject* LoadedSave() {
    return SaveManager::exists() ? SaveManager::instanceOrNull()->saveObject() : nullptr;
}

// The online manager's wallet amount, or -1 while the wallet is not known (read from its backend
// client, so that an unknown wallet logs no error every time it is looked at).
int32_t KnownWalletAmount() {
    OnlineManager* online = OnlineManager::instanceOrNull();
    if (!online || !online->onlineSdk()) return -1;
    const std::optional<Balance>& wallet = online->onlineSdk()->WalletBalance();
    return wallet ? wallet->amount : -1;
}

} // namespace

// ---- One-time and duration actions ----

void RuntimeValues::PerformOneTimeAction(RuntimeActionEnum action) {
    if (!HasPerformedOneTimeAction(action)) performedActions.push_back(action);
}

bool RuntimeValues::HasPerformedOneTimeAction(RuntimeActionEnum action) const {
    return std::find(performedActions.begin(), performedActions.end(), action) != performedActions.end();
}

void RuntimeValues::StartDurationAction(RuntimeActionEnum action) {
    if (!IsDuringDurationAction(action)) durationActions.push_back(action);
}

void RuntimeValues::StopDurationAction(RuntimeActionEnum action) {
    std::erase(durationActions, action);
}

bool RuntimeValues::IsDuringDurationAction(RuntimeActionEnum action) const {
    return std::find(durationActions.begin(), durationActions.end(), action) != durationActions.end();
}

// ---- Start ----

void RuntimeValues::OnCreated() {
    engine().targetFrameRate = 60;
    StartTask(ScreenTimeTask());
    Ref<RuntimeValues> self(this);
    sceneListener_ = engine().AddSceneChangedListener([self](int, int) {
        if (self) self->StopDurationAction(RuntimeActionEnum::Scratching);
    });
    StartTask(RegisterForReminders());
    GlobalCallbacks::ItemPlayedDlg.Register(this, &RuntimeValues::OnItemPlayed);
    GlobalCallbacks::FeatureUnlockedDlg.Register(this, &RuntimeValues::OnFeatureUnlocked);
    GlobalCallbacks::MissionTierCompletedDlg.Register(this, &RuntimeValues::OnMissionTierCompleted);
    GlobalCallbacks::CurrencyChangedDlg.Register(this, &RuntimeValues::OnCurrencyChanged);
    StartTask(WalletWatchTask());
}

void RuntimeValues::OnDestroyed() {
    // Only a test or the end of the app destroys the instance; its listeners go with it. (A
    // duplicate that removed itself registered nothing.)
    if (sceneListener_ == 0) return;
    engine().RemoveSceneChangedListener(sceneListener_);
    GlobalCallbacks::ItemPlayedDlg.Unregister(this, &RuntimeValues::OnItemPlayed);
    GlobalCallbacks::FeatureUnlockedDlg.Unregister(this, &RuntimeValues::OnFeatureUnlocked);
    GlobalCallbacks::MissionTierCompletedDlg.Unregister(this, &RuntimeValues::OnMissionTierCompleted);
    GlobalCallbacks::CurrencyChangedDlg.Unregister(this, &RuntimeValues::OnCurrencyChanged);
    LocalNotificationsManager::OnLocalNotificationsWillSchedule.Unregister(
        this, &RuntimeValues::OnLocalNotificationsWillSchedule);
}

FrameTask RuntimeValues::RegisterForReminders() {
    co_await EndOfFrame();
    LocalNotificationsManager::OnLocalNotificationsWillSchedule.Register(
        this, &RuntimeValues::OnLocalNotificationsWillSchedule);
}

// ---- Screen time and wallet ----

FrameTask RuntimeValues::ScreenTimeTask() {
    co_await Until([] { return LoadedSave() != nullptr; });
    co_await Until([] { return CsvLoadingManager::IsLoaded(); });
    for (;;) {
        co_await Seconds(1);
        SaveObject* save = LoadedSave();
        if (!save) continue;
        int seconds = ++save->ps.screenTime;
        SaveManager::instanceOrNull()->RequestSave();
        for (int milestone : screenTimeMilestones)
            if (seconds == milestone)
                if (TrackingManager* tracking = TrackingManager::instanceOrNull())
                    tracking->TrackUserScreenTimeInMinutes(milestone / 60);
    }
}

FrameTask RuntimeValues::WalletWatchTask() {
    co_await Until([] { return OnlineManager::exists() && OnlineManager::instance()->isInitialized(); });
    int32_t lastSeen = KnownWalletAmount();
    for (;;) {
        co_await Seconds(walletCheckSeconds);
        int32_t amount = KnownWalletAmount();
        if (amount < 0) continue; // not known (yet): nothing to compare
        if (lastSeen >= 0 && amount != lastSeen)
            if (TrackingManager* tracking = TrackingManager::instanceOrNull())
                tracking->TrackWallet(amount - lastSeen);
        lastSeen = amount;
    }
}

// ---- Offerwall ----

void RuntimeValues::GoInsideOfferwall() {
    isInsideOfferwall = true;
    offerwallEnterTime = TimerUtility::CurrentTime();
}

void RuntimeValues::OnPause(bool paused) {
    if (paused) return;
    if (isInsideOfferwall)
        if (TrackingManager* tracking = TrackingManager::instanceOrNull())
            tracking->TrackAdjoeFinishEvent(
                TimerUtility::ConvertToTimestamp(TimerUtility::CurrentTime() - offerwallEnterTime));
    isInsideOfferwall = false;
}

// ---- Milestones ----

void RuntimeValues::OnItemPlayed(FeatureEnum feature) {
    if (feature != FeatureEnum::Basic) return;
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (!basic || !basic->isLoaded()) return;
    int played = basic->GetPlayed();
    if (played >= 1 && played <= static_cast<int>(cardMilestones.size()))
        TrackFtue(cardMilestones[played - 1]);
}

void RuntimeValues::OnMissionTierCompleted(int) {
    TrackNth(MissionPlayCount(), 0, "1st_mission_tab.user", "2nd_mission_tab.user");
}

void RuntimeValues::TrackMissionClaimed() {
    TrackNth(MissionPlayCount(), 1, "press_1st_missions_claim_button.user",
             "press_2nd_missions_claim_button.user");
}

void RuntimeValues::TrackPayoutCardCollected() {
    TrackNth(MissionPlayCount(), 1, "press_1st_collect_button.user", "press_2nd_collect_button.user");
}

void RuntimeValues::TrackPayoutRevealed() {
    if (ExactlyOnePrizeCard()) TrackFtue("press_1st_reveal_button.user");
}

void RuntimeValues::TrackPayoutCallToEarn() {
    if (ExactlyOnePrizeCard()) TrackFtue("press_1st_earn_button.user");
}

void RuntimeValues::OnFeatureUnlocked(FeatureEnum feature) {
    if (feature == FeatureEnum::LuckySpin)
        TrackFtue("spin_wheel_unlocked.user");
    else if (feature == FeatureEnum::Missions)
        TrackFtue("missions_tab_unlocked.user");
}

void RuntimeValues::OnCurrencyChanged(CurrencyValue change) {
    if (change.currency != Currency::Coin) return;
    TrackingManager* tracking = TrackingManager::instanceOrNull();
    InventoryManager* inventory = InventoryManager::instanceOrNull();
    if (!tracking || !inventory || !inventory->isLoaded()) return;
    tracking->TrackUserCurrencyEvent("coin", inventory->GetCount(Currency::Coin), WholeChange(change.value));
}

// ---- Reminders ----

int64_t RuntimeValues::DailyRewardReminderTime(DateTime now) {
    DateTime due = now.Date() + TimeSpan::FromHours(9);
    if (now.Hour() >= 9) due = due + TimeSpan::FromDays(1);
    return TimerUtility::ConvertToTimestamp(due);
}

void RuntimeValues::OnLocalNotificationsWillSchedule() {
    const DateTime now = TimerUtility::CurrentTime();
    LocalNotificationsManager::ScheduleLocalNotificationWithUtcTimestamp(
        winMoneyTitle, winMoneyMessage, TimerUtility::ConvertToTimestamp(now + TimeSpan::FromDays(2)),
        NotificationGroup::All);
    BasicCardSaveManager* basic = BasicCardSaveManager::instance();
    if (basic && basic->isLoaded()) {
        DateTime refill = DateTime::FromTicks(basic->GetRefreshTimeInTicks());
        if (refill > now)
            LocalNotificationsManager::ScheduleLocalNotificationWithUtcTimestamp(
                moreCardsTitle, moreCardsMessage, TimerUtility::ConvertToTimestamp(refill),
                NotificationGroup::All);
    }
    LocalNotificationsManager::ScheduleLocalNotificationWithUtcTimestamp(
        dailyRewardTitle, dailyRewardMessage, DailyRewardReminderTime(now), NotificationGroup::All);
}

} // namespace sp
