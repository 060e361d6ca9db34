#include "notifications/LocalNotificationsManager.h"

#include "core/TimerUtility.h"
#include "platform/DeviceNotifications.h"
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace sp {

namespace {

constexpr const char* notActive = "Notification Manager not yet active";

// "03/12/2026 09:00:00": the invariant culture's general date and time.
std::string DateTimeText(DateTime t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

} // namespace

void LocalNotificationsManager::ScheduleLocalNotificationWithUtcTimestamp(const std::string& i_title,
                                                                          const std::string& i_message,
                                                                          int64_t i_timestamp,
                                                                          NotificationGroup i_group) {
    LocalNotificationsManager* manager = instanceOrNull();
    if (!manager) {
        Log::Error(notActive);
        return;
    }
    Log::Info("Schedule notification at: " + std::to_string(i_timestamp));
    manager->ScheduledNotifications.insert_or_assign(
        i_title, NotificationDescriptor{i_title, i_message, i_timestamp, i_group});
}

void LocalNotificationsManager::RemoveNotification(const std::string& i_title) {
    LocalNotificationsManager* manager = instanceOrNull();
    if (!manager) {
        Log::Error(notActive);
        return;
    }
    manager->ScheduledNotifications.erase(i_title);
}

void LocalNotificationsManager::OnCreated() {
    DeviceNotifications& device = DeviceNotifications::Current();
    device.RegisterChannel({channelId, channelName, channelDescription, channelImportance});
    device.CancelAllNotifications();
}

void LocalNotificationsManager::OnPause(bool paused) {
    if (paused)
        ScheduleAll();
    else
        DeviceNotifications::Current().CancelAllNotifications();
}

void LocalNotificationsManager::ScheduleAll() {
    OnLocalNotificationsWillSchedule.NotifyAction();
    Log::Info("Setting Notifications OnPause=====================" +
              std::to_string(ScheduledNotifications.size()));
    const int64_t now = TimerUtility::CurrentTs();
    for (const auto& [title, entry] : ScheduledNotifications)
        if (now < entry.utcTimestamp) SendToDevice(entry, now);
    std::erase_if(ScheduledNotifications,
                  [now](const auto& item) { return now >= item.second.utcTimestamp; });
}

void LocalNotificationsManager::SendToDevice(const NotificationDescriptor& entry, int64_t now) {
    Log::Info("Schedule notification---------------------");
    Log::Info("Notification title: " + entry.title);
    Log::Info("Notification fired in: " + std::to_string(entry.utcTimestamp - now));
    DeviceNotifications& device = DeviceNotifications::Current();
    DateTime fireTime = device.ToLocalTime(TimerUtility::ConvertToDateTime(entry.utcTimestamp));
    int id = device.SendNotification({entry.title, entry.message, smallIcon, largeIcon, fireTime}, channelId);
    Log::Info("Android notification with id: " + std::to_string(id) +
              " will fire at: " + DateTimeText(fireTime));
    Log::Info("End Schedule------------------------------");
}

} // namespace sp
