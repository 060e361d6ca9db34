#pragma once

#include "config/ItemData.h"

namespace sp {

// An offerwall shop entry; read from its table, used by no rule of the game.
struct AdjoeItemType {
    ItemData item;
    int priceInTokens = 0;
    int limit = 1;
};

} // namespace sp
