#pragma once

#include "platform/DeviceNotifications.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace sp {

// The desktop's notification service. Nothing is shown: the channels and the pending
// notifications are kept in memory and recorded, after every change, in the file
// "notifications.json" of the persistent data folder (written whole on a worker thread), so that
// a run can be looked at afterwards. The record starts empty in each run, as the game cancels
// everything at start. Ids count up from 1.
class LocalDeviceNotifications : public DeviceNotifications {
public:
    struct Options {
        // The device's offset from UTC; none: the time zone of this process.
        std::optional<TimeSpan> utcOffset;
    };

    LocalDeviceNotifications();
    explicit LocalDeviceNotifications(Options options);

    void RegisterChannel(const Channel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;
    DateTime ToLocalTime(DateTime utc) const override;

    std::vector<Channel> Channels() const override { return channels_; }
    std::vector<Pending> PendingNotifications() const override { return pending_; }

    static constexpr const char* FileName = "notifications.json";
    // The record's JSON text: {"channels":[...],"notifications":[...]} (local times without zone).
    std::string RecordText() const;

private:
    void Record();

    // The text waiting for the file, shared with the write jobs (which may outlive this object).
    struct FileState;

    Options options_;
    std::vector<Channel> channels_;
    std::vector<Pending> pending_;
    int nextId_ = 1;
    std::shared_ptr<FileState> file_;
};

} // namespace sp
