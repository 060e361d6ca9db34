#pragma once

#include "platform/DateTime.h"
#include "platform/StaticState.h"

#include <memory>
#include <string>
#include <vector>

namespace sp {

// The device's local notification service: the app registers a channel, hands over
// notifications that fire at a local date-time (each gets an id), and cancels all of its
// notifications, pending and shown.
class DeviceNotifications {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3; // the default importance
        bool operator==(const Channel&) const = default;
    };
    struct Notification {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        DateTime fireTime; // the device's local time
        bool operator==(const Notification&) const = default;
    };
    // A notification the device holds, waiting for its time.
    struct Pending {
        int id = 0;
        std::string channelId;
        Notification notification;
        bool operator==(const Pending&) const = default;
    };

    virtual ~DeviceNotifications() = default;

    // Registering a channel again with the same id replaces it.
    virtual void RegisterChannel(const Channel& channel) = 0;
    // Returns the notification's id.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllNotifications() = 0;
    // The device's local time at a UTC date-time.
    virtual DateTime ToLocalTime(DateTime utc) const = 0;

    // What the device holds now, in the order it was given.
    virtual std::vector<Channel> Channels() const = 0;
    virtual std::vector<Pending> PendingNotifications() const = 0;

    // The installed service; without one, the desktop stand-in (LocalDeviceNotifications).
    static DeviceNotifications& Current();
    static void Install(std::shared_ptr<DeviceNotifications> notifications);

private:
    static inline std::shared_ptr<DeviceNotifications> current_;
    static inline StaticReset reset_{[] { current_.reset(); }};
};

} // namespace sp
