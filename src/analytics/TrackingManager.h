#pragma once

#include "core/AppSingleton.h"

namespace sp {

// The game's analytics front: ids from install attribution and every tracked event.
class TrackingManager : public AppSingleton<TrackingManager> {};

} // namespace sp
