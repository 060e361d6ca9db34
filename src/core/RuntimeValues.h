#pragma once

#include "core/AppSingleton.h"
#include "core/FeatureEnum.h"
#include "core/RuntimeActionEnum.h"
#include "economy/Currency.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sp {

// Small pieces of state that last one run, and the rules that turn game events into first-time
// milestone events for analytics. It also counts the player's screen time (the one value here
// that is saved, as ps.screenTime of the save), reports changes of the backend wallet, measures
// the time spent in the offerwall, and adds the local reminders when the app goes to the
// background.
//
// Its event registrations are made on creation and kept for the whole run.
class RuntimeValues : public AppSingleton<RuntimeValues> {
public:
    std::vector<RuntimeActionEnum> performedActions; // one-time actions done in this run
    std::vector<RuntimeActionEnum> durationActions;  // actions in progress
    bool isInsideOfferwall = false;
    DateTime offerwallEnterTime{};

    void PerformOneTimeAction(RuntimeActionEnum action);
    bool HasPerformedOneTimeAction(RuntimeActionEnum action) const;
    void StartDurationAction(RuntimeActionEnum action);
    void StopDurationAction(RuntimeActionEnum action);
    bool IsDuringDurationAction(RuntimeActionEnum action) const;

    // Just before the offerwall opens; the next resume reports the time spent there.
    void GoInsideOfferwall();

    // Milestones of the mission, prize card and payout buttons.
    void TrackMissionClaimed();
    void TrackPayoutCardCollected();
    void TrackPayoutRevealed();
    void TrackPayoutCallToEarn();

    // Screen time in seconds at which the screen-time event goes out, with its minutes.
    static constexpr int screenTimeMilestones[] = {900, 1800, 3600};
    static constexpr double walletCheckSeconds = 2.0;

    // The reminders added at each pause.
    static constexpr const char* winMoneyTitle = "Win real money!";
    static constexpr const char* winMoneyMessage = "Scratch cards and win big prizes!";
    static constexpr const char* moreCardsTitle = "More cards are available!";
    static constexpr const char* moreCardsMessage = "Scratch them and win real money!";
    static constexpr const char* dailyRewardTitle = "Daily Reward available!";
    static constexpr const char* dailyRewardMessage = "Come in and collect your reward!";
    // 09:00 UTC of the day of `now`, or of the next day from 09:00 on (Unix seconds).
    static int64_t DailyRewardReminderTime(DateTime now);

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnDestroyed() override;

private:
    FrameTask ScreenTimeTask();
    FrameTask WalletWatchTask();
    FrameTask RegisterForReminders();

    void OnItemPlayed(FeatureEnum feature);
    void OnFeatureUnlocked(FeatureEnum feature);
    void OnMissionTierCompleted(int tier);
    void OnCurrencyChanged(CurrencyValue change);
    void OnLocalNotificationsWillSchedule();

    int sceneListener_ = 0;
};

} // namespace sp
