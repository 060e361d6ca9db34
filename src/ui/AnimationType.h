#pragma once

namespace sp {

// How a popup's main panel grows when it opens and shrinks when it closes.
enum class AnimationType {
    Symmetrical = 0, // both axes together, about the panel's pivot
    LeftRight = 1,   // horizontally, from the left edge
    RightLeft = 2,   // horizontally, from the right edge
    BottomTop = 3,   // vertically, from the bottom edge
    TopBottom = 4,   // vertically, from the top edge
};

} // namespace sp
