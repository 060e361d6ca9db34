#pragma once

#include "core/AppSingleton.h"

namespace sp {

// Schedules the player's reminder notifications when the game goes to the background.
class LocalNotificationsManager : public AppSingleton<LocalNotificationsManager> {};

} // namespace sp
