#pragma once

namespace sp {

enum class PrizeCardState { None = 0, Locked = 1, ToReveal = 2, InProgress = 3, ToClaim = 4, Claimed = 5 };

} // namespace sp
