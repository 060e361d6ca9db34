#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace sp {

// Which pixels of a scratch surface are scratched off, and how many. Brush strokes are capsules
// (a round brush swept along a segment), so a fast stroke between two samples leaves no gap.
// A pixel is erased by a capsule when its centre lies within the radius of the segment; the test
// is done exactly on positions rounded to 1/16 pixel, so the count never drifts. The count is kept
// as pixels change, so reading the erased fraction costs nothing.
// Pixel (0, 0) is the top-left one; positions are in pixels with (0, 0) at the top-left corner.
class ScratchMask {
public:
    static constexpr int SubPixels = 16; // fixed-point steps per pixel

    ScratchMask() = default;
    ScratchMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int total() const { return width_ * height_; }
    int erasedCount() const { return erased_; }
    float ErasedFraction() const { return total() > 0 ? static_cast<float>(erased_) / total() : 0.0f; }
    bool IsErased(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x] != 0; }
    const std::vector<uint8_t>& bits() const { return bits_; }

    // Erases the capsule from a to b; returns how many pixels it erased that were not already.
    int EraseCapsule(Vec2 a, Vec2 b, float radius);
    void EraseAll();
    void Reset();

    // The rectangle changed since the last call (x0, y0 inclusive, x1, y1 exclusive); empty when
    // nothing changed.
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Region TakeChanged();
    uint64_t version() const { return version_; }

    // The exact rule, on fixed-point values (pixels times SubPixels).
    static bool Covers(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t radius, int64_t px,
                       int64_t py);
    static int64_t Fixed(float v);

private:
    void Touch(int x0, int y0, int x1, int y1);
    int width_ = 0, height_ = 0, erased_ = 0;
    std::vector<uint8_t> bits_;
    Region changed_;
    uint64_t version_ = 0;
};

} // namespace sp
