#pragma once

#include "core/AppSingleton.h"

namespace sp {

// Rewarded videos, interstitials and banners over the ad mediation service.
class AdsManager : public AppSingleton<AdsManager> {};

} // namespace sp
