#include "platform/render/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace sp {

uint8_t Pixel::ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

Pixel Pixel::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

float Bitmap::AlphaAt(float u, float v) const {
    if (empty() || u < 0 || u > 1 || v < 0 || v > 1) return 0;
    int x = std::min(width_ - 1, static_cast<int>(u * width_));
    int y = std::min(height_ - 1, static_cast<int>((1 - v) * height_));
    return at(x, y).a / 255.0f;
}

void Bitmap::BlendPixel(int x, int y, Pixel s, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    int sa = static_cast<int>(std::lround(s.a * std::clamp(coverage, 0.0f, 1.0f)));
    if (sa <= 0) return;
    Pixel& d = at(x, y);
    if (sa >= 255 || d.a == 0) {
        d = {s.r, s.g, s.b, static_cast<uint8_t>(std::min(sa, 255))};
        return;
    }
    // out = src*sa + dst*da*(1-sa), normalised by the resulting alpha (integer, 0..255 scale)
    int da = d.a * (255 - sa); // scaled by 255
    int oa255 = sa * 255 + da; // alpha * 255
    auto mix = [&](uint8_t sc, uint8_t dc) {
        return static_cast<uint8_t>((sc * sa * 255 + dc * da + oa255 / 2) / oa255);
    };
    d.r = mix(s.r, d.r);
    d.g = mix(s.g, d.g);
    d.b = mix(s.b, d.b);
    d.a = static_cast<uint8_t>((oa255 + 127) / 255);
}

void Bitmap::Draw(const Bitmap& src, int ox, int oy, Color tint) {
    for (int y = 0; y < src.height(); ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= height_) continue;
        for (int x = 0; x < src.width(); ++x) {
            Pixel p = src.at(x, y);
            if (p.a == 0) continue;
            if (tint != Color::White()) {
                p.r = Pixel::ToByte(p.r / 255.0f * tint.r);
                p.g = Pixel::ToByte(p.g / 255.0f * tint.g);
                p.b = Pixel::ToByte(p.b / 255.0f * tint.b);
                p.a = Pixel::ToByte(p.a / 255.0f * tint.a);
            }
            BlendPixel(ox + x, dy, p);
        }
    }
}

Bitmap Bitmap::Resized(int nw, int nh) const {
    Bitmap out(nw, nh);
    if (empty() || out.empty()) return out;
    float sx = static_cast<float>(width_) / nw, sy = static_cast<float>(height_) / nh;
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            // premultiplied accumulation over the source footprint (at least one pixel wide)
            float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            if (sx < 1) {
                float c = (x + 0.5f) * sx;
                x0 = c - 0.5f;
                x1 = c + 0.5f;
            }
            if (sy < 1) {
                float c = (y + 0.5f) * sy;
                y0 = c - 0.5f;
                y1 = c + 0.5f;
            }
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int yy = static_cast<int>(std::floor(y0)); yy < static_cast<int>(std::ceil(y1)); ++yy) {
                float wy = std::min<float>(y1, yy + 1) - std::max<float>(y0, yy);
                if (wy <= 0) continue;
                int cy = std::clamp(yy, 0, height_ - 1);
                for (int xx = static_cast<int>(std::floor(x0)); xx < static_cast<int>(std::ceil(x1)); ++xx) {
                    float wx = std::min<float>(x1, xx + 1) - std::max<float>(x0, xx);
                    if (wx <= 0) continue;
                    const Pixel& p = at(std::clamp(xx, 0, width_ - 1), cy);
                    double w = wx * wy, pa = p.a * w;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    wsum += w;
                }
            }
            if (a <= 0 || wsum <= 0) continue;
            out.at(x, y) = {static_cast<uint8_t>(std::lround(r / a)),
                            static_cast<uint8_t>(std::lround(g / a)),
                            static_cast<uint8_t>(std::lround(b / a)),
                            static_cast<uint8_t>(std::lround(std::min(255.0, a / wsum)))};
        }
    }
    return out;
}

Bitmap Bitmap::Crop(int x, int y, int w, int h) const {
    Bitmap out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && x + i < width_ && y + j >= 0 && y + j < height_)
                out.at(i, j) = at(x + i, y + j);
    return out;
}

Bitmap Bitmap::Sliced(int nw, int nh, const int border[4], float borderScale) const {
    // border: left, bottom, right, top (source pixels)
    int sl = border[0], sb = border[1], sr = border[2], st = border[3];
    int dl = static_cast<int>(std::lround(sl * borderScale)),
        dr = static_cast<int>(std::lround(sr * borderScale));
    int db = static_cast<int>(std::lround(sb * borderScale)),
        dt = static_cast<int>(std::lround(st * borderScale));
    if (dl + dr > nw) {
        float f = static_cast<float>(nw) / std::max(1, dl + dr);
        dl = static_cast<int>(dl * f);
        dr = nw - dl;
    }
    if (dt + db > nh) {
        float f = static_cast<float>(nh) / std::max(1, dt + db);
        dt = static_cast<int>(dt * f);
        db = nh - dt;
    }
    int sx[4] = {0, sl, width_ - sr, width_}, sy[4] = {0, st, height_ - sb, height_};
    int dx[4] = {0, dl, nw - dr, nw}, dy[4] = {0, dt, nh - db, nh};
    Bitmap out(nw, nh);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int w = dx[i + 1] - dx[i], h = dy[j + 1] - dy[j];
            int cw = sx[i + 1] - sx[i], ch = sy[j + 1] - sy[j];
            if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) continue;
            Bitmap part = Crop(sx[i], sy[j], cw, ch).Resized(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out.at(dx[i] + x, dy[j] + y) = part.at(x, y);
        }
    return out;
}

SDL_Surface* Bitmap::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width_), std::max(1, height_), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = at(x, y);
            row[x] = (uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
        }
    }
    return s;
}

Bitmap Bitmap::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return {};
    Bitmap out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = row[x];
            out.at(x, y) = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

bool Bitmap::SavePng(const char* path) const {
    SDL_Surface* s = ToSurface();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace sp
