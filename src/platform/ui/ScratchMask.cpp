#include "platform/ui/ScratchMask.h"

#include <algorithm>
#include <cmath>

namespace sp {

namespace {
__extension__ typedef __int128 Wide; // products of two squared distances need 128 bits
} // namespace

ScratchMask::ScratchMask(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bits_(static_cast<size_t>(width_) * height_, 0) {}

int64_t ScratchMask::Fixed(float v) {
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * SubPixels));
}

bool ScratchMask::Covers(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t r, int64_t px, int64_t py) {
    int64_t dx = bx - ax, dy = by - ay, qx = px - ax, qy = py - ay;
    int64_t len2 = dx * dx + dy * dy, t = qx * dx + qy * dy;
    if (len2 == 0 || t <= 0) return qx * qx + qy * qy <= r * r;
    if (t >= len2) {
        int64_t ex = px - bx, ey = py - by;
        return ex * ex + ey * ey <= r * r;
    }
    // distance to the line squared is cross^2 / len2; compare without dividing
    Wide cross = static_cast<Wide>(qx) * dy - static_cast<Wide>(qy) * dx;
    return cross * cross <= static_cast<Wide>(r * r) * len2;
}

int ScratchMask::EraseCapsule(Vec2 a, Vec2 b, float radius) {
    if (total() == 0 || radius <= 0) return 0;
    const int64_t S = SubPixels;
    int64_t ax = Fixed(a.x), ay = Fixed(a.y), bx = Fixed(b.x), by = Fixed(b.y), r = Fixed(radius);
    // pixel centres are at (i + 1/2) * S
    auto centre = [&](int i) { return static_cast<int64_t>(i) * S + S / 2; };
    int64_t minY = std::min(ay, by) - r, maxY = std::max(ay, by) + r;
    int y0 = static_cast<int>(std::max<int64_t>(0, (minY - S / 2) / S));
    int y1 = static_cast<int>(std::min<int64_t>(height_ - 1, (maxY - S / 2) / S + 1));
    int64_t minX = std::min(ax, bx) - r, maxX = std::max(ax, bx) + r;
    int xLo = static_cast<int>(std::max<int64_t>(0, (minX - S / 2) / S));
    int xHi = static_cast<int>(std::min<int64_t>(width_ - 1, (maxX - S / 2) / S + 1));
    if (y0 > y1 || xLo > xHi) return 0;

    int newly = 0, tx0 = width_, tx1 = -1, ty0 = height_, ty1 = -1;
    double fax = a.x, fay = a.y, fbx = b.x, fby = b.y, fr = radius;
    for (int y = y0; y <= y1; ++y) {
        int64_t py = centre(y);
        // A row crosses the capsule in one interval: estimate its ends in floating point, then
        // settle them with the exact test (the capsule is convex, so the covered centres are
        // contiguous).
        double cy = y + 0.5, lo = 1e30, hi = -1e30;
        auto circle = [&](double ox, double oy) {
            double d = fr * fr - (cy - oy) * (cy - oy);
            if (d < 0) return;
            double s = std::sqrt(d);
            lo = std::min(lo, ox - s), hi = std::max(hi, ox + s);
        };
        circle(fax, fay);
        circle(fbx, fby);
        // the band between the two end circles: intersect the row with the two parallel edges
        double ddx = fbx - fax, ddy = fby - fay, len = std::sqrt(ddx * ddx + ddy * ddy);
        if (len > 0) {
            double nx = -ddy / len, ny = ddx / len;
            for (int side = -1; side <= 1; side += 2) {
                double ox = fax + nx * fr * side, oy = fay + ny * fr * side;
                if (std::abs(ddy) > 1e-12) {
                    double t = (cy - oy) / ddy;
                    if (t >= 0 && t <= 1) {
                        double x = ox + t * ddx;
                        lo = std::min(lo, x), hi = std::max(hi, x);
                    }
                } else if (std::abs(cy - oy) < 1e-9) {
                    lo = std::min({lo, ox, ox + ddx}), hi = std::max({hi, ox, ox + ddx});
                }
            }
        }
        auto covered = [&](int x) { return Covers(ax, ay, bx, by, r, centre(x), py); };
        int left, right;
        if (lo > hi) {
            // a row that only grazes the capsule: the estimate can miss it, so look at all of it
            left = xLo;
            while (left <= xHi && !covered(left))
                ++left;
            right = left;
        } else {
            left = std::clamp(static_cast<int>(std::floor(lo - 0.5)) - 1, xLo, xHi);
            right = std::clamp(static_cast<int>(std::ceil(hi - 0.5)) + 1, xLo, xHi);
        }
        if (left <= right) {
            while (left > xLo && covered(left - 1))
                --left;
            while (left <= right && !covered(left))
                ++left;
            while (right < xHi && covered(right + 1))
                ++right;
            while (right >= left && !covered(right))
                --right;
        }
        if (left > right) continue;
        uint8_t* row = bits_.data() + static_cast<size_t>(y) * width_;
        for (int x = left; x <= right; ++x)
            if (!row[x]) {
                row[x] = 1;
                ++newly;
            }
        tx0 = std::min(tx0, left), tx1 = std::max(tx1, right), ty0 = std::min(ty0, y), ty1 = std::max(ty1, y);
    }
    erased_ += newly;
    if (newly) Touch(tx0, ty0, tx1 + 1, ty1 + 1);
    return newly;
}

void ScratchMask::EraseAll() {
    std::fill(bits_.begin(), bits_.end(), 1);
    erased_ = total();
    Touch(0, 0, width_, height_);
}

void ScratchMask::Reset() {
    std::fill(bits_.begin(), bits_.end(), 0);
    erased_ = 0;
    Touch(0, 0, width_, height_);
}

void ScratchMask::Touch(int x0, int y0, int x1, int y1) {
    ++version_;
    if (changed_.empty()) {
        changed_ = {x0, y0, x1, y1};
        return;
    }
    changed_ = {std::min(changed_.x0, x0), std::min(changed_.y0, y0), std::max(changed_.x1, x1),
                std::max(changed_.y1, y1)};
}

ScratchMask::Region ScratchMask::TakeChanged() {
    Region r = changed_;
    changed_ = {};
    return r;
}

} // namespace sp
