#pragma once

#include "persistence/ClaimableProgress.h"

namespace sp {

using MissionProgress = ClaimableProgress;

} // namespace sp
