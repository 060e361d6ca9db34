#pragma once

namespace sp {

enum class GenericTaskState {
    Locked = 0,
    InProgress = 1,
    ToClaim = 2,
    Claimed = 3,
    ToReveal = 4,
    BeforeFirstTime = 10,
    FirstTime = 11,
    RegularTime = 12,
};

} // namespace sp
