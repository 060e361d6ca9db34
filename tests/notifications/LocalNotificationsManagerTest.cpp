#include "notifications/LocalNotificationsManager.h"
#include "core/TimerUtility.h"
#include "platform/LocalDeviceNotifications.h"
#include "platform/WorkerPool.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sp::test {
namespace {

using Manager = LocalNotificationsManager;
using Device = DeviceNotifications;

const DateTime start = DateTime::FromParts(2026, 3, 12, 10, 0, 0);
const int64_t now = TimerUtility::ConvertToTimestamp(start);

// The manager over the desktop stand-in, on a device one hour ahead of UTC.
class NotificationsWorld : public TestWorld {
public:
    NotificationsWorld() : TestWorld(5150, start) {
        MakeStorageFolders();
        Device::Install(device);
    }
    Manager* Spawn() {
        Manager* m = TestWorld::Spawn<Manager>("LocalNotificationsManager");
        Frame();
        return m;
    }
    // The info lines logged since the last Clear.
    std::vector<std::string> Info() const { return log.Texts(LogLevel::Info); }

    std::shared_ptr<LocalDeviceNotifications> device =
        std::make_shared<LocalDeviceNotifications>(LocalDeviceNotifications::Options{TimeSpan::FromHours(1)});
};

void Schedule(const std::string& title, const std::string& message, int64_t at) {
    Manager::ScheduleLocalNotificationWithUtcTimestamp(title, message, at, NotificationGroup::All);
}

TEST(LocalNotifications, WithoutAManagerRequestsAreLostWithAnError) {
    NotificationsWorld w;
    Schedule("A", "a", now + 60);
    Manager::RemoveNotification("A");
    EXPECT_EQ(w.log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Notification Manager not yet active",
                                        "Notification Manager not yet active"}));
    Manager* m = w.Spawn();
    EXPECT_TRUE(m->ScheduledNotifications.empty()) << "the early request is not kept";
}

TEST(LocalNotifications, OnCreationTheChannelIsRegisteredAndEverythingCancelled) {
    NotificationsWorld w;
    w.device->SendNotification({"left from last time", "", "", "", start}, "channel_id");
    w.Spawn();
    EXPECT_EQ(w.device->Channels(),
              (std::vector<Device::Channel>{{"channel_id", "Default Channel", "Generic notifications", 3}}));
    EXPECT_TRUE(w.device->PendingNotifications().empty());
}

TEST(LocalNotifications, TheSameTitleTwiceKeepsOneEntryWithTheLaterMessageAndTime) {
    NotificationsWorld w;
    Manager* m = w.Spawn();
    Schedule("Win real money!", "first", now + 60);
    Schedule("Win real money!", "second", now + 120);
    Schedule("Other", "o", now + 30);
    ASSERT_EQ(m->ScheduledNotifications.size(), 2u);
    EXPECT_EQ(m->ScheduledNotifications["Win real money!"],
              (NotificationDescriptor{"Win real money!", "second", now + 120, NotificationGroup::All}));
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Schedule notification at: " + std::to_string(now + 60)));
    EXPECT_TRUE(w.log.Has(LogLevel::Info, "Schedule notification at: " + std::to_string(now + 120)));
    Manager::RemoveNotification("Other");
    Manager::RemoveNotification("not there");
    EXPECT_EQ(m->ScheduledNotifications.size(), 1u);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST(LocalNotifications, APauseSendsTheFutureEntriesAndDropsThoseDueByNow) {
    NotificationsWorld w;
    Manager* m = w.Spawn();
    Schedule("Due now", "gone", now);
    Schedule("Past", "gone too", now - 3600);
    Schedule("Later", "in 90 minutes", now + 5400);
    // A listener adds its reminder at the last moment; it is counted and sent.
    struct Listener {
        void Add() { Schedule("Last moment", "at once", now + 1); }
    } listener;
    Manager::OnLocalNotificationsWillSchedule.Register(&listener, &Listener::Add);
    w.log.Clear();
    w.engine.SetPaused(true);

    EXPECT_EQ(w.Info(),
              (std::vector<std::string>{"Schedule notification at: " + std::to_string(now + 1),
                                        "Setting Notifications OnPause=====================4",
                                        "Schedule notification---------------------",
                                        "Notification title: Last moment", "Notification fired in: 1",
                                        "Android notification with id: 1 will fire at: 03/12/2026 11:00:01",
                                        "End Schedule------------------------------",
                                        "Schedule notification---------------------",
                                        "Notification title: Later", "Notification fired in: 5400",
                                        "Android notification with id: 2 will fire at: 03/12/2026 12:30:00",
                                        "End Schedule------------------------------"}));
    EXPECT_EQ(
        w.device->PendingNotifications(),
        (std::vector<Device::Pending>{
            {1, "channel_id", {"Last moment", "at once", "small_icon", "large_icon", start.AddSeconds(3601)}},
            {2,
             "channel_id",
             {"Later", "in 90 minutes", "small_icon", "large_icon", start.AddSeconds(3600 + 5400)}}}));
    EXPECT_EQ(m->ScheduledNotifications.size(), 2u) << "the past entries are removed";
    EXPECT_FALSE(m->ScheduledNotifications.contains("Due now"));
    EXPECT_FALSE(m->ScheduledNotifications.contains("Past"));
    Manager::OnLocalNotificationsWillSchedule.Unregister(&listener, &Listener::Add);
}

TEST(LocalNotifications, AResumeCancelsAllAndTheNextPauseSendsTheTableAgain) {
    NotificationsWorld w;
    Manager* m = w.Spawn();
    Schedule("Tomorrow", "t", now + 86400);
    Schedule("Soon", "s", now + 100);
    w.engine.SetPaused(true);
    ASSERT_EQ(w.device->PendingNotifications().size(), 2u);
    w.engine.SetPaused(false);
    EXPECT_TRUE(w.device->PendingNotifications().empty()) << "none fires while the player is in the game";
    EXPECT_EQ(m->ScheduledNotifications.size(), 2u) << "the table stays";

    w.RunFor(150); // "Soon" has come and gone meanwhile
    w.engine.SetPaused(true);
    auto pending = w.device->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.title, "Tomorrow");
    EXPECT_EQ(pending[0].id, 3) << "a new notification for the device";
    EXPECT_EQ(m->ScheduledNotifications.size(), 1u);
}

TEST(LocalNotifications, TheDesktopDeviceRecordsWhatItHoldsInAFile) {
    NotificationsWorld w;
    w.Spawn();
    Schedule("Win real money!", "Scratch cards and win big prizes!", now + 7200);
    w.engine.SetPaused(true);
    WorkerPool::Shared().WaitIdle();
    auto file = StorageFolders::Current().persistentData / LocalDeviceNotifications::FileName;
    auto record = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(record["channels"], nlohmann::json::parse(R"([{"id":"channel_id","name":"Default Channel",
        "description":"Generic notifications","importance":3}])"));
    EXPECT_EQ(record["notifications"], nlohmann::json::parse(R"([{"id":1,"channel":"channel_id",
        "title":"Win real money!","text":"Scratch cards and win big prizes!","smallIcon":"small_icon",
        "largeIcon":"large_icon","fireTime":"2026-03-12T13:00:00.000"}])"));

    w.engine.SetPaused(false);
    WorkerPool::Shared().WaitIdle();
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(file))["notifications"].empty()) << "cancelled on resume";
}

TEST(LocalNotifications, TheDesktopDeviceTellsLocalTimeByItsOffsetOrTheProcessZone) {
    DateTime utc = DateTime::FromParts(2026, 7, 1, 22, 30);
    LocalDeviceNotifications behind({TimeSpan::FromHours(-5)});
    EXPECT_EQ(behind.ToLocalTime(utc), DateTime::FromParts(2026, 7, 1, 17, 30));
    LocalDeviceNotifications ahead({TimeSpan::FromMinutes(330)});
    EXPECT_EQ(ahead.ToLocalTime(utc), DateTime::FromParts(2026, 7, 2, 4, 0));
    // The process zone: whatever it is, the local time is whole minutes away, within a day.
    TimeSpan offset = LocalDeviceNotifications().ToLocalTime(utc) - utc;
    EXPECT_EQ(offset.ticks % TimeSpan::TicksPerMinute, 0);
    EXPECT_LT(std::abs(offset.TotalHours()), 15);
}

} // namespace
} // namespace sp::test
