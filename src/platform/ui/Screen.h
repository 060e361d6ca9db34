#pragma once

#include "platform/StaticState.h"

namespace sp {

// The size of the screen (the window's drawable area, or the headless frame) in pixels.
struct Screen {
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    static inline int width_ = DefaultWidth;
    static inline int height_ = DefaultHeight;
    static inline StaticReset reset_{[] { SetSize(DefaultWidth, DefaultHeight); }};
};

} // namespace sp
