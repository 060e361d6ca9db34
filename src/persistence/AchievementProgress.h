#pragma once

#include "persistence/ClaimableProgress.h"

namespace sp {

using AchievementProgress = ClaimableProgress;

} // namespace sp
