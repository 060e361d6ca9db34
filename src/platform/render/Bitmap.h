#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace sp {

// One pixel, straight (not premultiplied) alpha, 8 bits a channel.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
    static Pixel From(Color c);
    // A channel 0..1 as a byte, rounded and clamped.
    static uint8_t ToByte(float v);
};

// A picture in memory: what the art is drawn into, what sprites and texts are made of, and
// what the renderer uploads. Row 0 is the top row.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Pixel* data() { return pixels_.data(); }
    const Pixel* data() const { return pixels_.data(); }

    // Alpha at a point given in 0..1 fractions of the picture (v grows upwards); 0 outside.
    float AlphaAt(float u, float v) const;

    // Composites a pixel over this one ("over" with straight alpha), with a coverage factor.
    void BlendPixel(int x, int y, Pixel src, float coverage = 1.0f);
    // Draws another picture over this one at (x, y), optionally tinted and faded.
    void Draw(const Bitmap& src, int x, int y, Color tint = Color::White());
    // A copy resized to the given size: area averaging when shrinking, bilinear when growing.
    Bitmap Resized(int newWidth, int newHeight) const;
    // A part of this picture.
    Bitmap Crop(int x, int y, int w, int h) const;
    // Nine-slice resize: the borders (left, bottom, right, top, in source pixels) keep their
    // size times borderScale, the edges and the middle stretch.
    Bitmap Sliced(int newWidth, int newHeight, const int border[4], float borderScale) const;

    // SDL surfaces (ARGB8888) to and from; the surface is the caller's to free.
    SDL_Surface* ToSurface() const;
    static Bitmap FromSurface(SDL_Surface* surface);
    bool SavePng(const char* path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace sp
