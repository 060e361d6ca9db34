#pragma once

#include "notifications/NotificationGroup.h"

#include <cstdint>
#include <string>

namespace sp {

// One wanted reminder: its title (also its key), its text and when it is due (Unix seconds, UTC).
struct NotificationDescriptor {
    std::string title;
    std::string message;
    int64_t utcTimestamp = 0;
    NotificationGroup group = NotificationGroup::All;
    bool operator==(const NotificationDescriptor&) const = default;
};

} // namespace sp
