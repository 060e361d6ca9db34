#include "core/RuntimeValues.h"
#include "cards/CardContainer.h"
#include "core/GlobalCallbacks.h"
#include "core/TimerUtility.h"
#include "tests/core/RuntimeValuesWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace sp::test {
namespace {

using Names = std::vector<std::string>;

TEST(RuntimeValues, KeepsEachActionOnceAndTheNextCardOrASceneChangeEndsScratching) {
    RuntimeValuesWorld w;
    RuntimeValues& rv = *w.runtime;
    rv.PerformOneTimeAction(RuntimeActionEnum::MainMenuAnimation);
    rv.PerformOneTimeAction(RuntimeActionEnum::MainMenuAnimation);
    EXPECT_EQ(rv.performedActions, std::vector<RuntimeActionEnum>{RuntimeActionEnum::MainMenuAnimation});
    EXPECT_TRUE(rv.HasPerformedOneTimeAction(RuntimeActionEnum::MainMenuAnimation));
    EXPECT_FALSE(rv.HasPerformedOneTimeAction(RuntimeActionEnum::Scratching));

    rv.StartDurationAction(RuntimeActionEnum::Scratching);
    rv.StartDurationAction(RuntimeActionEnum::Scratching);
    rv.StartDurationAction(RuntimeActionEnum::MainMenuAnimation);
    EXPECT_EQ(rv.durationActions.size(), 2u);
    rv.StopDurationAction(RuntimeActionEnum::MainMenuAnimation);
    EXPECT_FALSE(rv.IsDuringDurationAction(RuntimeActionEnum::MainMenuAnimation));
    EXPECT_TRUE(rv.IsDuringDurationAction(RuntimeActionEnum::Scratching));

    // The card flow ends it when it shows the next card (here there is none left).
    w.saveObject().bc.available = 0;
    auto* cards = w.Spawn<CardContainer>("CardContainer");
    w.Frame();
    cards->ShowNextCard();
    EXPECT_FALSE(rv.IsDuringDurationAction(RuntimeActionEnum::Scratching));

    rv.StartDurationAction(RuntimeActionEnum::Scratching);
    w.engine.AddScene({7, "Elsewhere", [](Engine&) {}});
    w.engine.LoadSceneNow(7);
    EXPECT_FALSE(rv.IsDuringDurationAction(RuntimeActionEnum::Scratching)) << "a scene change stops it";
    EXPECT_TRUE(rv.HasPerformedOneTimeAction(RuntimeActionEnum::MainMenuAnimation))
        << "one-time actions stay";
}

TEST(RuntimeValues, BasicCardsOneToSevenSendTheirMilestoneAndTheEighthNone) {
    RuntimeValuesWorld w;
    Names expected{"1st_card_scratched.user", "2nd_card_scratched.user", "3rd_card_scratched.user",
                   "4th_card_scratched.user", "5th_card_scratched.user", "6th_card_scratched.user",
                   "7th_card_scratched.user"};
    size_t before = w.EventNames().size();
    for (int played = 1; played <= 8; ++played) {
        w.saveObject().bc.p = played; // the container counts the play before it raises the event
        GlobalCallbacks::ItemPlayedDlg.NotifyAction(FeatureEnum::Basic);
        GlobalCallbacks::ItemPlayedDlg.NotifyAction(FeatureEnum::Mystery); // not a basic card
    }
    EXPECT_EQ(w.NamesSince(before), expected);

    // Each is a first-time action: monetization, nothing but the two ids.
    auto first = w.Events()[before];
    EXPECT_EQ(first["event_type"], "monetization");
    EXPECT_EQ(AnalyticsWorld::Keys(first["event_data"]), (Names{"user_id", "session_id"}));
}

struct MilestoneCase {
    const char* name;
    int missionPlays;
    int prizeCards;
    std::function<void(RuntimeValues&)> trigger;
    Names expected;
};

void PrintTo(const MilestoneCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeMilestones : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(RuntimeMilestones, SendWhenTheirConditionHolds) {
    RuntimeValuesWorld w;
    const MilestoneCase& c = GetParam();
    w.saveObject().ms.p = c.missionPlays;
    for (int i = 0; i < c.prizeCards; ++i)
        w.prizes->AddNewPrize(100, 0);
    size_t before = w.EventNames().size();
    c.trigger(*w.runtime);
    EXPECT_EQ(w.NamesSince(before), c.expected);
}

auto TierCompleted = [](RuntimeValues&) { GlobalCallbacks::MissionTierCompletedDlg.NotifyAction(0); };
auto Claimed = [](RuntimeValues& r) { r.TrackMissionClaimed(); };
auto Collected = [](RuntimeValues& r) { r.TrackPayoutCardCollected(); };
auto Revealed = [](RuntimeValues& r) { r.TrackPayoutRevealed(); };
auto CallToEarn = [](RuntimeValues& r) { r.TrackPayoutCallToEarn(); };
auto Unlocked(FeatureEnum f) {
    return [f](RuntimeValues&) { GlobalCallbacks::FeatureUnlockedDlg.NotifyAction(f); };
}

INSTANTIATE_TEST_SUITE_P(
    Table, RuntimeMilestones,
    ::testing::Values(
        MilestoneCase{"FirstMissionTab", 0, 0, TierCompleted, {"1st_mission_tab.user"}},
        MilestoneCase{"SecondMissionTab", 1, 0, TierCompleted, {"2nd_mission_tab.user"}},
        MilestoneCase{"ThirdMissionTab", 2, 0, TierCompleted, {}},
        MilestoneCase{"ClaimBeforeAnyMission", 0, 0, Claimed, {}},
        MilestoneCase{"FirstClaim", 1, 0, Claimed, {"press_1st_missions_claim_button.user"}},
        MilestoneCase{"SecondClaim", 2, 0, Claimed, {"press_2nd_missions_claim_button.user"}},
        MilestoneCase{"ThirdClaim", 3, 0, Claimed, {}},
        MilestoneCase{"FirstCollect", 1, 0, Collected, {"press_1st_collect_button.user"}},
        MilestoneCase{"SecondCollect", 2, 0, Collected, {"press_2nd_collect_button.user"}},
        MilestoneCase{"ThirdCollect", 3, 0, Collected, {}},
        MilestoneCase{"RevealWithNoCard", 0, 0, Revealed, {}},
        MilestoneCase{"RevealTheOnlyCard", 0, 1, Revealed, {"press_1st_reveal_button.user"}},
        MilestoneCase{"RevealWithTwoCards", 0, 2, Revealed, {}},
        MilestoneCase{"EarnWithTheOnlyCard", 0, 1, CallToEarn, {"press_1st_earn_button.user"}},
        MilestoneCase{"EarnWithTwoCards", 0, 2, CallToEarn, {}},
        MilestoneCase{"WheelUnlocked", 0, 0, Unlocked(FeatureEnum::LuckySpin), {"spin_wheel_unlocked.user"}},
        MilestoneCase{
            "MissionsUnlocked", 0, 0, Unlocked(FeatureEnum::Missions), {"missions_tab_unlocked.user"}},
        MilestoneCase{"OtherUnlock", 0, 0, Unlocked(FeatureEnum::Suitcase), {}}),
    [](const ::testing::TestParamInfo<MilestoneCase>& info) { return std::string(info.param.name); });

TEST(RuntimeValues, ACoinChangeSendsTheCountAfterItAndTheWholeChange) {
    RuntimeValuesWorld w;
    size_t before = w.Events().size();
    auto change = [&](Currency currency, double amount) {
        w.inventory->AddAmount(currency, amount);
        GlobalCallbacks::CurrencyChangedDlg.NotifyAction({currency, amount});
    };
    change(Currency::Coin, 500);
    change(Currency::Coin, -40.75); // 459.25 left
    change(Currency::Dollar, 2.5);  // not coins: nothing
    change(Currency::Coin, 0.5);
    auto events = w.Events();
    ASSERT_EQ(events.size(), before + 3);
    struct Expected {
        int value, sink, source;
    };
    std::vector<Expected> expected{{500, 0, 500}, {459, -40, 0}, {459, 0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto& e = events[before + i];
        EXPECT_EQ(e["event_name"], "resource.refresh.system");
        EXPECT_EQ(e["event_data"]["currency_type"], "coin");
        EXPECT_EQ(e["event_data"]["currency_value"], expected[i].value) << i;
        EXPECT_EQ(e["event_data"]["sink"], expected[i].sink) << i;
        EXPECT_EQ(e["event_data"]["source"], expected[i].source) << i;
    }
}

// The screen-time events of a run that starts from the saved counter and lasts `seconds`.
struct ScreenTimeRun {
    int savedBefore;
    int savedAfter = 0;
    Names events;
    std::vector<int> minutes;
};

ScreenTimeRun RunScreenTime(int saved, double seconds) {
    RuntimeValuesWorld w;
    w.saveObject().ps.screenTime = saved;
    size_t before = w.Events().size();
    w.RunFor(seconds);
    ScreenTimeRun run{saved};
    run.savedAfter = w.saveObject().ps.screenTime;
    auto events = w.Events();
    for (size_t i = before; i < events.size(); ++i) {
        run.events.push_back(events[i]["event_name"]);
        run.minutes.push_back(events[i]["event_data"]["minutes"]);
    }
    return run;
}

TEST(RuntimeValues, ScreenTimeCountsSecondsIntoTheSaveAndRequestsASaveEachSecond) {
    RuntimeValuesWorld w;
    w.save->saveCounter = 0;
    int start = w.saveObject().ps.screenTime;
    w.RunFor(10.05);
    EXPECT_GE(w.saveObject().ps.screenTime - start, 9);
    EXPECT_LE(w.saveObject().ps.screenTime - start, 10);
    EXPECT_EQ(w.save->saveCounter, w.saveObject().ps.screenTime - start) << "one request per second";
}

TEST(RuntimeValues, ScreenTimeEventsGoOutOnceAtFifteenThirtyAndSixtyMinutes) {
    struct Case {
        int saved;
        std::vector<int> minutes;
    };
    for (const Case& c : {Case{895, {15}}, Case{899, {15}}, Case{900, {}}, Case{1795, {30}}, Case{3590, {60}},
                          Case{3600, {}}, Case{5000, {}}}) {
        ScreenTimeRun run = RunScreenTime(c.saved, 12);
        EXPECT_EQ(run.minutes, c.minutes) << "saved " << c.saved;
        for (auto& name : run.events)
            EXPECT_EQ(name, "screen_time");
    }
    // Across runs: the counter passed 900 in the first run; the next starts past it and stays quiet.
    ScreenTimeRun first = RunScreenTime(890, 20);
    EXPECT_EQ(first.minutes, std::vector<int>{15});
    ScreenTimeRun second = RunScreenTime(first.savedAfter, 20);
    EXPECT_GT(second.savedBefore, 900);
    EXPECT_TRUE(second.minutes.empty());
}

TEST(RuntimeValues, ScreenTimeWaitsForTheConfiguration) {
    RuntimeValuesWorld w;
    // A fresh instance (the world's own is gone) while the tables are still loading.
    Component::Destroy(&w.runtime->object());
    w.Frame();
    w.csv->loadingFinished = false;
    w.Spawn<RuntimeValues>("RuntimeValues");
    int start = w.saveObject().ps.screenTime;
    w.RunFor(3);
    EXPECT_EQ(w.saveObject().ps.screenTime, start);
    w.csv->loadingFinished = true;
    w.RunFor(3.05);
    EXPECT_GE(w.saveObject().ps.screenTime, start + 2);
}

TEST(RuntimeValues, ReturningFromTheOfferwallSendsTheWholeSecondsSpentThere) {
    RuntimeValuesWorld w;
    size_t before = w.Events().size();
    // Back from the background without the offerwall: nothing.
    w.engine.SetPaused(true);
    w.RunFor(30);
    w.engine.SetPaused(false);
    w.Frames(2);
    EXPECT_EQ(w.NamesSince(before), Names{});

    w.runtime->GoInsideOfferwall();
    EXPECT_TRUE(w.runtime->isInsideOfferwall);
    w.engine.SetPaused(true);
    w.clock.Advance(75.9);
    w.engine.SetPaused(false);
    w.Frames(2);
    EXPECT_FALSE(w.runtime->isInsideOfferwall);
    auto events = w.Events();
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back()["event_name"], "ad_offerwall.finished.user");
    EXPECT_EQ(events.back()["event_data"]["duration"], 75);
    EXPECT_EQ(events.back()["event_data"]["ad_sdk_name"], "adjoe");

    // Only the first resume after it.
    w.engine.SetPaused(true);
    w.clock.Advance(10);
    w.engine.SetPaused(false);
    w.Frames(2);
    EXPECT_EQ(w.Events().size(), before + 1);
}

TEST(RuntimeValues, TheDailyReminderIsDueAtNineUtcTodayOrFromNineOnTomorrow) {
    struct Case {
        DateTime now;
        DateTime due;
    };
    for (const Case& c :
         {Case{DateTime::FromParts(2026, 3, 10, 8, 59, 0), DateTime::FromParts(2026, 3, 10, 9)},
          Case{DateTime::FromParts(2026, 3, 10, 8, 59, 59, 999), DateTime::FromParts(2026, 3, 10, 9)},
          Case{DateTime::FromParts(2026, 3, 10, 9, 0, 0), DateTime::FromParts(2026, 3, 11, 9)},
          Case{DateTime::FromParts(2026, 3, 10, 0, 0, 0), DateTime::FromParts(2026, 3, 10, 9)},
          Case{DateTime::FromParts(2026, 12, 31, 23, 59), DateTime::FromParts(2027, 1, 1, 9)}})
        EXPECT_EQ(RuntimeValues::DailyRewardReminderTime(c.now), TimerUtility::ConvertToTimestamp(c.due))
            << c.now.ToIso8601();
}

// The reminders handed to the device at a pause, by title: (due Unix seconds, message).
std::map<std::string, std::pair<int64_t, std::string>> RemindersAtPause(RuntimeValuesWorld& w) {
    w.engine.SetPaused(true);
    std::map<std::string, std::pair<int64_t, std::string>> reminders;
    for (auto& p : w.device->PendingNotifications()) {
        DateTime utc = p.notification.fireTime - TimeSpan::FromHours(2); // the device is two hours ahead
        reminders[p.notification.title] = {TimerUtility::ConvertToTimestamp(utc), p.notification.text};
    }
    return reminders;
}

TEST(RuntimeValues, AtAPauseTheRemindersAreScheduledAndMoreCardsOnlyBeforeTheRefill) {
    const DateTime start = DateTime::FromParts(2026, 3, 10, 8, 59, 0);
    const int64_t now = TimerUtility::ConvertToTimestamp(start);
    const int64_t nineToday = TimerUtility::ConvertToTimestamp(DateTime::FromParts(2026, 3, 10, 9));
    {
        RuntimeValuesWorld w(start);
        w.saveObject().bc.rf = (start + TimeSpan::FromMinutes(30)).ticks; // the refill comes in 30 minutes
        auto reminders = RemindersAtPause(w);
        ASSERT_EQ(reminders.size(), 3u);
        EXPECT_EQ(reminders["Win real money!"],
                  std::make_pair(now + 2 * 86400, std::string("Scratch cards and win big prizes!")));
        EXPECT_EQ(reminders["More cards are available!"],
                  std::make_pair(now + 1800, std::string("Scratch them and win real money!")));
        EXPECT_EQ(reminders["Daily Reward available!"],
                  std::make_pair(nineToday, std::string("Come in and collect your reward!")));
        for (auto& [title, entry] : w.notifications->ScheduledNotifications)
            EXPECT_EQ(entry.group, NotificationGroup::All) << title;
    }
    {
        RuntimeValuesWorld w(start);
        w.saveObject().bc.rf = (start - TimeSpan::FromSeconds(1)).ticks; // the refill time has passed
        LocalNotificationsManager::OnLocalNotificationsWillSchedule.NotifyAction();
        EXPECT_EQ(w.notifications->ScheduledNotifications.size(), 2u) << "not even asked for";
        auto reminders = RemindersAtPause(w);
        EXPECT_EQ(reminders.size(), 2u);
        EXPECT_FALSE(reminders.contains("More cards are available!"));
        EXPECT_FALSE(w.notifications->ScheduledNotifications.contains("More cards are available!"));
    }
    {
        RuntimeValuesWorld w(start);
        w.saveObject().bc.rf = 0; // never out of cards
        EXPECT_FALSE(RemindersAtPause(w).contains("More cards are available!"));
    }
}

TEST(RuntimeValues, RemindersFollowTheServerCorrectedClock) {
    RuntimeValuesWorld w(DateTime::FromParts(2026, 3, 10, 9, 30));
    // The device runs an hour fast: on the game's clock it is 08:30, so the daily reminder is today's.
    TimerUtility::SetServerDateTime(DateTime::FromParts(2026, 3, 10, 8, 30));
    auto reminders = RemindersAtPause(w);
    EXPECT_EQ(reminders["Daily Reward available!"].first,
              TimerUtility::ConvertToTimestamp(DateTime::FromParts(2026, 3, 10, 9)));
}

} // namespace
} // namespace sp::test
