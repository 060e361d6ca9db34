#pragma once

namespace sp {

// The groups of reminders (there is one).
enum class NotificationGroup { All = 0 };

} // namespace sp
