#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp {

namespace {
float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float EdgeCoverage(float distance, float softness) {
    return Clamp01(0.5f - distance / std::max(softness, 0.001f));
}
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.x * ba.x + ba.y * ba.y;
    float t = len2 > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / len2) : 0;
    return (pa - ba * t).Length();
}
} // namespace

template <class Coverage>
void Painter::Fill(float x0, float y0, float x1, float y1, float bx, float by, float bw, float bh,
                   const Paint& paint, Coverage coverage) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(target_.width(), static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(target_.height(), static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float c = coverage(px, py);
            if (c <= 0) continue;
            Color col = paint(bw > 0 ? (px - bx) / bw : 0, bh > 0 ? (py - by) / bh : 0);
            target_.BlendPixel(x, y, Pixel::From(col), c);
        }
}

void Painter::RoundedRect(float x, float y, float w, float h, float radius, const Paint& paint,
                          float softness) {
    float r = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2;
    Fill(x - softness, y - softness, x + w + softness, y + h + softness, x, y, w, h, paint,
         [&](float px, float py) {
             return EdgeCoverage(RoundedBoxDistance(px, py, cx, cy, w / 2, h / 2, r), softness);
         });
}

void Painter::RoundedRectBorder(float x, float y, float w, float h, float radius, float width,
                                const Paint& paint) {
    float r = std::min({radius, w / 2, h / 2});
    float cx = x + w / 2, cy = y + h / 2;
    Fill(x - 1, y - 1, x + w + 1, y + h + 1, x, y, w, h, paint, [&](float px, float py) {
        float d = RoundedBoxDistance(px, py, cx, cy, w / 2, h / 2, r);
        return std::min(EdgeCoverage(d, 1), EdgeCoverage(-(d + width), 1));
    });
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint, float softness) {
    Fill(cx - rx - softness, cy - ry - softness, cx + rx + softness, cy + ry + softness, cx - rx, cy - ry,
         2 * rx, 2 * ry, paint, [&](float px, float py) {
             float dx = (px - cx) / rx, dy = (py - cy) / ry;
             float k = std::sqrt(dx * dx + dy * dy);
             float d = (k - 1) * std::min(rx, ry);
             return EdgeCoverage(d, softness);
         });
}

void Painter::Ring(float cx, float cy, float radius, float width, const Paint& paint) {
    Fill(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1, cx - radius, cy - radius,
         2 * radius, 2 * radius, paint, [&](float px, float py) {
             float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - radius;
             return std::min(EdgeCoverage(d, 1), EdgeCoverage(-(d + width), 1));
         });
}

void Painter::Polygon(const std::vector<Vec2>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
        ix1 = std::min(target_.width(), static_cast<int>(std::ceil(x1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0))),
        iy1 = std::min(target_.height(), static_cast<int>(std::ceil(y1)));
    if (ix0 >= ix1 || iy0 >= iy1) return;
    // scanlines: 4 sub-rows a pixel, exact horizontal coverage of each span (even-odd rule)
    constexpr int Rows = 4;
    std::vector<float> cover(static_cast<size_t>(ix1 - ix0));
    std::vector<float> xs;
    for (int y = iy0; y < iy1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        for (int j = 0; j < Rows; ++j) {
            float sy = y + (j + 0.5f) / Rows;
            xs.clear();
            for (size_t i = 0, k = pts.size() - 1; i < pts.size(); k = i++) {
                Vec2 a = pts[k], b = pts[i];
                if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                float s0 = std::max(xs[i], static_cast<float>(ix0)),
                      s1 = std::min(xs[i + 1], static_cast<float>(ix1));
                if (s1 <= s0) continue;
                int p0 = static_cast<int>(std::floor(s0)), p1 = static_cast<int>(std::floor(s1));
                for (int px = p0; px <= p1 && px < ix1; ++px) {
                    float c = std::min(s1, px + 1.0f) - std::max(s0, static_cast<float>(px));
                    if (c > 0) cover[px - ix0] += c / Rows;
                }
            }
        }
        for (int x = ix0; x < ix1; ++x) {
            float c = cover[x - ix0];
            if (c <= 0) continue;
            float u = x1 > x0 ? (x + 0.5f - x0) / (x1 - x0) : 0,
                  v = y1 > y0 ? (y + 0.5f - y0) / (y1 - y0) : 0;
            target_.BlendPixel(x, y, Pixel::From(paint(u, v)), std::min(1.0f, c));
        }
    }
}

void Painter::Star(float cx, float cy, float outer, float inner, int points, float rotation,
                   const Paint& paint) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotation - 90 + i * 180.0f / points) * std::numbers::pi_v<float> / 180;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(pts, paint);
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
    float h = width / 2;
    float x0 = std::min(a.x, b.x) - h - 1, x1 = std::max(a.x, b.x) + h + 1;
    float y0 = std::min(a.y, b.y) - h - 1, y1 = std::max(a.y, b.y) + h + 1;
    Fill(x0, y0, x1, y1, x0, y0, x1 - x0, y1 - y0, paint, [&](float px, float py) {
        return EdgeCoverage(SegmentDistance({px, py}, a, b) - h, 1);
    });
}

} // namespace sp
