#pragma once

#include "platform/render/Bitmap.h"

#include <functional>
#include <vector>

namespace sp {

// Anti-aliased shapes drawn into a bitmap: what the game's procedural art is made of.
// Coordinates are in pixels, y downwards (row 0 at the top); shapes are filled by a paint that
// gets the position inside the shape's box as fractions (u right, v down).
class Painter {
public:
    using Paint = std::function<Color(float u, float v)>;

    explicit Painter(Bitmap& target) : target_(target) {}

    static Paint Solid(Color c) {
        return [c](float, float) { return c; };
    }
    static Paint Vertical(Color top, Color bottom) {
        return [=](float, float v) { return Color::Lerp(top, bottom, v); };
    }
    static Paint Radial(Color centre, Color edge) {
        return [=](float u, float v) {
            float dx = u - 0.5f, dy = v - 0.5f;
            return Color::Lerp(centre, edge, Clamp01(std::sqrt(dx * dx + dy * dy) * 2));
        };
    }

    // softness widens the edge (shadows, glows); 1 pixel is a crisp anti-aliased edge.
    void RoundedRect(float x, float y, float w, float h, float radius, const Paint& paint,
                     float softness = 1.0f);
    // A ring along the rounded rectangle's edge, width pixels wide, inside it.
    void RoundedRectBorder(float x, float y, float w, float h, float radius, float width, const Paint& paint);
    void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint, float softness = 1.0f);
    void Ring(float cx, float cy, float radius, float width, const Paint& paint);
    // A polygon (any winding), 4 x 4 samples a pixel.
    void Polygon(const std::vector<Vec2>& points, const Paint& paint);
    // A star with n points.
    void Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees,
              const Paint& paint);
    // A thick line with round ends.
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint);

    Bitmap& target() { return target_; }

private:
    template <class Coverage>
    void Fill(float x0, float y0, float x1, float y1, float bx, float by, float bw, float bh,
              const Paint& paint, Coverage coverage);
    Bitmap& target_;
};

} // namespace sp
