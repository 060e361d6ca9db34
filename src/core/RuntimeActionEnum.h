#pragma once

namespace sp {

// Actions the runtime values keep track of during one run.
enum class RuntimeActionEnum { MainMenuAnimation = 0, Scratching = 20, Invalid = 999 };

} // namespace sp
