#include "platform/DeviceNotifications.h"

#include "platform/LocalDeviceNotifications.h"

namespace sp {

DeviceNotifications& DeviceNotifications::Current() {
    if (!current_) current_ = std::make_shared<LocalDeviceNotifications>();
    return *current_;
}

void DeviceNotifications::Install(std::shared_ptr<DeviceNotifications> notifications) {
    current_ = std::move(notifications);
}

} // namespace sp
