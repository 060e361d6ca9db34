#include "platform/render/Renderer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScratchSurface.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp {

namespace {

struct Quad {
    Vec2 p[4]; // screen: lower-left, upper-left, upper-right, lower-right of the local rect
};

bool AxisAligned(const Affine2& m) {
    return std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f;
}

Color Drawn(const Graphic& g) {
    return {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a};
}

void Modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Pixel::ToByte(c.r), Pixel::ToByte(c.g), Pixel::ToByte(c.b));
    SDL_SetTextureAlphaMod(t, Pixel::ToByte(c.a));
}

SDL_Rect RoundRect(float x0, float y0, float x1, float y1) {
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The cache entry's texture and last frame: the entry itself, or the one it holds.
template <class Entry> auto& Slot(Entry& e) {
    if constexpr (requires { e.cached; })
        return e.cached;
    else
        return e;
}

// Destroys the texture of every entry that keep refuses, and drops those entries.
template <class Map, class Keep> void DropTextures(Map& map, Keep keep) {
    std::erase_if(map, [&](auto& p) {
        auto& slot = Slot(p.second);
        if (keep(slot)) return false;
        SDL_DestroyTexture(slot.texture);
        return true;
    });
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create(const Options& o, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(o));
    if (o.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); // the dummy driver only offers itself when asked by name
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_VideoInit("dummy") != 0) {
            error = std::string("no dummy video driver: ") + SDL_GetError();
            return nullptr;
        }
        r->window_ = SDL_CreateWindow(o.title.c_str(), 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN);
        if (r->window_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        r->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (r->window_) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
            if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!r->window_ || !r->renderer_) {
        error = std::string("cannot open a ") + (o.headless ? "headless" : "window") +
                " renderer: " + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
    Screen::SetSize(r->width_, r->height_);
    return r;
}

Renderer::~Renderer() {
    auto none = [](const auto&) { return false; };
    DropTextures(sprites_, none);
    DropTextures(texts_, none);
    DropTextures(scratch_, none);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

SDL_Texture* Renderer::Upload(const Bitmap& b) {
    SDL_Surface* s = b.ToSurface();
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* Renderer::SpriteTexture(const Sprite& s, int w, int h, bool sliced, float borderScale,
                                     Cached** entry) {
    if (w <= 0 || h <= 0 || s.bitmap.empty()) return nullptr;
    std::string key = std::to_string(s.id) + ':' + std::to_string(w) + 'x' + std::to_string(h);
    if (sliced) key += 's' + std::to_string(static_cast<int>(std::lround(borderScale * 1000)));
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        Bitmap b = sliced ? s.bitmap.Sliced(w, h, s.border, borderScale) : s.bitmap.Resized(w, h);
        Cached c;
        c.texture = Upload(b);
        c.opaque = std::all_of(b.data(), b.data() + static_cast<size_t>(b.width()) * b.height(),
                               [](const Pixel& p) { return p.a == 255; });
        c.w = w;
        c.h = h;
        it = sprites_.emplace(key, c).first;
    }
    it->second.lastFrame = frame_;
    if (entry) *entry = &it->second;
    return it->second.texture;
}

void Renderer::Draw(const Engine& engine) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Screen::SetSize(width_, height_);
    scale_ = Canvas::ScaleFactor();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    SDL_SetRenderDrawColor(renderer_, Pixel::ToByte(clearColor.r), Pixel::ToByte(clearColor.g),
                           Pixel::ToByte(clearColor.b), 255);
    SDL_RenderClear(renderer_);
    for (SceneObject* root : Canvas::RootsInDrawOrder(engine))
        DrawObject(root, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Evict();
}

void Renderer::Evict() {
    auto recent = [this](const auto& slot) { return slot.lastFrame + 2 >= frame_; };
    DropTextures(sprites_, recent);
    DropTextures(texts_, recent);
    DropTextures(scratch_, recent);
}

Vec2 Renderer::ToScreen(Vec2 world) const {
    return Canvas::WorldToScreen(world, scale_, width_, height_);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::DrawObject(SceneObject* o, int depth) {
    if (!o->activeSelf() || o->isPendingDestroy()) return;
    Clip saved = clip_;
    Affine2 m = o->rect().LocalToWorld();
    for (auto& c : o->components()) {
        if (!c->enabled() || c->isPendingDestroy()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get())) {
            ScratchSurface* surface = img->scratchCover.get();
            if (surface)
                DrawScratchCover(*img, *surface, m);
            else
                DrawImage(*img, m);
        } else if (auto* t = dynamic_cast<Text*>(c.get())) {
            DrawText(*t, m);
        } else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) {
            DrawParticles(*p, m);
        } else if (auto* mask = dynamic_cast<RectMask*>(c.get())) {
            Rect b = mask->WorldBounds();
            Vec2 a = ToScreen({b.x, b.y + b.height});
            Vec2 z = ToScreen({b.x + b.width, b.y});
            SDL_Rect r = RoundRect(a.x, a.y, z.x, z.y);
            if (clip_.on) {
                SDL_Rect old{clip_.x, clip_.y, clip_.w, clip_.h}, both;
                if (!SDL_IntersectRect(&old, &r, &both)) both = {0, 0, 0, 0};
                r = both;
            }
            clip_ = {true, r.x, r.y, r.w, r.h};
            if (r.w <= 0 || r.h <= 0) {
                clip_ = saved;
                return; // nothing under an empty mask shows
            }
            SDL_RenderSetClipRect(renderer_, &r);
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i)
        DrawObject(o->child(i), depth + 1);
    if (clip_.on != saved.on || clip_.x != saved.x || clip_.y != saved.y || clip_.w != saved.w ||
        clip_.h != saved.h) {
        clip_ = saved;
        if (saved.on) {
            SDL_Rect r{saved.x, saved.y, saved.w, saved.h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }
}

void Renderer::DrawImage(Image& img, const Affine2& m) {
    Color col = Drawn(img);
    if (col.a <= 0.002f) return;
    Rect r = img.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* sprite = img.GetSprite();
    bool filled = img.type == Image::Type::Filled;
    float fill = filled ? Clamp01(img.fillAmount) : 1.0f;
    if (fill <= 0) return;
    bool radial = filled && img.fillMethod == Image::FillMethod::Radial360 && fill < 1;

    float sx = std::hypot(m.a, m.b) * scale_, sy = std::hypot(m.c, m.d) * scale_;
    int pw = std::max(1, static_cast<int>(std::lround(r.width * sx)));
    int ph = std::max(1, static_cast<int>(std::lround(r.height * sy)));
    bool sliced = img.type == Image::Type::Sliced && sprite && sprite->HasBorder();
    SDL_Texture* tex = nullptr;
    if (sprite && !sprite->bitmap.empty()) {
        float borderScale = img.borderScale * scale_ / sprite->pixelsPerUnit;
        Cached* entry = nullptr;
        tex = SpriteTexture(*sprite, pw, ph, sliced, borderScale, &entry);
        if (!tex) return;
        Modulate(tex, col);
        SDL_SetTextureBlendMode(tex, entry->opaque && col.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    if (AxisAligned(m) && !radial) {
        // corners on the screen; a negative scale flips
        Vec2 p0 = ToScreen(m.Apply({r.x, r.y}));
        Vec2 p1 = ToScreen(m.Apply({r.x + r.width, r.y + r.height}));
        bool flipX = p1.x<p0.x, flipY = p1.y> p0.y;
        float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        SDL_Rect src{0, 0, pw, ph};
        if (filled && fill < 1) {
            bool vertical = img.fillMethod == Image::FillMethod::Vertical;
            if (!vertical) {
                int keep = static_cast<int>(std::lround(pw * fill));
                float cut = (x1 - x0) * (1 - static_cast<float>(keep) / pw);
                bool fromLeft = (img.fillOrigin == 0) != flipX;
                if (fromLeft)
                    x1 -= cut;
                else
                    x0 += cut;
                if (img.fillOrigin == 0)
                    src = {0, 0, keep, ph};
                else
                    src = {pw - keep, 0, keep, ph};
            } else {
                int keep = static_cast<int>(std::lround(ph * fill));
                float cut = (y1 - y0) * (1 - static_cast<float>(keep) / ph);
                bool fromBottom = (img.fillOrigin == 0) != flipY;
                if (fromBottom)
                    y0 += cut;
                else
                    y1 -= cut;
                if (img.fillOrigin == 0)
                    src = {0, ph - keep, pw, keep};
                else
                    src = {0, 0, pw, keep};
            }
            if (src.w <= 0 || src.h <= 0) return;
        }
        SDL_Rect dst = RoundRect(x0, y0, x1, y1);
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, Pixel::ToByte(col.r), Pixel::ToByte(col.g),
                                   Pixel::ToByte(col.b), Pixel::ToByte(col.a));
            SDL_RenderFillRect(renderer_, &dst);
            return;
        }
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        return;
    }

    if (!radial) {
        // turned: copy about the centre
        Vec2 c = ToScreen(m.Apply(r.Center()));
        double angle = -std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
        SDL_FRect dst{c.x - pw / 2.0f, c.y - ph / 2.0f, static_cast<float>(pw), static_cast<float>(ph)};
        if (tex) {
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
            return;
        }
    }

    // a triangle fan: radial fills, and plain rectangles that are turned
    std::vector<SDL_Vertex> verts;
    SDL_Color vc{Pixel::ToByte(col.r), Pixel::ToByte(col.g), Pixel::ToByte(col.b), Pixel::ToByte(col.a)};
    auto vertex = [&](float u, float v) {
        Vec2 p = ToScreen(m.Apply({r.x + u * r.width, r.y + v * r.height}));
        verts.push_back({{p.x, p.y}, tex ? SDL_Color{255, 255, 255, 255} : vc, {u, 1 - v}});
    };
    if (!radial) {
        vertex(0, 0), vertex(0, 1), vertex(1, 1), vertex(0, 0), vertex(1, 1), vertex(1, 0);
    } else {
        // start angle by origin: 0 bottom, 1 right, 2 top, 3 left; clockwise or not
        const float starts[4] = {-90, 0, 90, 180};
        float start = starts[std::clamp(img.fillOrigin, 0, 3)];
        float sweep = 360 * fill * (img.fillClockwise ? -1.0f : 1.0f);
        int steps = std::max(4, static_cast<int>(std::ceil(std::abs(sweep) / 6)));
        auto edge = [&](float deg) {
            float a = deg * std::numbers::pi_v<float> / 180;
            float dx = std::cos(a), dy = std::sin(a);
            float k = 0.5f / std::max(std::abs(dx), std::abs(dy)); // onto the square's edge
            return Vec2{0.5f + dx * k, 0.5f + dy * k};
        };
        for (int i = 0; i < steps; ++i) {
            Vec2 a = edge(start + sweep * i / steps), b = edge(start + sweep * (i + 1) / steps);
            vertex(0.5f, 0.5f), vertex(a.x, a.y), vertex(b.x, b.y);
        }
    }
    if (tex) Modulate(tex, col);
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

namespace {
// The cover's pixels with the scratched ones cleared; a pixel next to scratched ones is drawn
// fainter, which softens the brush's edge.
void UploadScratch(SDL_Texture* t, const Bitmap& cover, const ScratchMask& mask, ScratchMask::Region r) {
    SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    if (area.w <= 0 || area.h <= 0) return;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(t, &area, &pixels, &pitch) != 0) return;
    int w = mask.width(), h = mask.height();
    for (int y = r.y0; y < r.y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + (y - r.y0) * pitch);
        for (int x = r.x0; x < r.x1; ++x) {
            Pixel p = cover.at(x, y);
            uint32_t a = p.a;
            if (mask.IsErased(x, y)) {
                a = 0;
            } else {
                int n = (x > 0 && mask.IsErased(x - 1, y)) + (x + 1 < w && mask.IsErased(x + 1, y)) +
                        (y > 0 && mask.IsErased(x, y - 1)) + (y + 1 < h && mask.IsErased(x, y + 1));
                a = a * (6 - n) / 6;
            }
            row[x - r.x0] = (a << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
        }
    }
    SDL_UnlockTexture(t);
}
} // namespace

void Renderer::DrawScratchCover(Image& img, ScratchSurface& surface, const Affine2& m) {
    Color col = Drawn(img);
    if (col.a <= 0.002f) return;
    const Bitmap& cover = surface.CoverPixels();
    ScratchMask& mask = surface.mask();
    auto& e = scratch_[&surface];
    if (!e.texture || e.w != cover.width() || e.h != cover.height() ||
        e.coverVersion != surface.coverVersion()) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      cover.width(), cover.height());
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.w = cover.width();
        e.h = cover.height();
        e.coverVersion = surface.coverVersion();
        mask.TakeChanged();
        UploadScratch(e.texture, cover, mask, {0, 0, e.w, e.h});
    } else if (auto ch = mask.TakeChanged(); !ch.empty()) {
        // one pixel more on every side: the soft edge of a pixel depends on its neighbours
        UploadScratch(e.texture, cover, mask,
                      {std::max(0, ch.x0 - 1), std::max(0, ch.y0 - 1), std::min(e.w, ch.x1 + 1),
                       std::min(e.h, ch.y1 + 1)});
    }
    e.lastFrame = frame_;
    Modulate(e.texture, col);
    Rect r = img.rect().GetRect();
    Vec2 p0 = ToScreen(m.Apply({r.x, r.y}));
    Vec2 p1 = ToScreen(m.Apply({r.x + r.width, r.y + r.height}));
    if (AxisAligned(m)) {
        SDL_Rect dst =
            RoundRect(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y));
        SDL_RenderCopy(renderer_, e.texture, nullptr, &dst);
    } else {
        Vec2 c = ToScreen(m.Apply(r.Center()));
        float w = r.width * std::hypot(m.a, m.b) * scale_, h = r.height * std::hypot(m.c, m.d) * scale_;
        SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst,
                          -std::atan2(m.b, m.a) * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
    }
}

void Renderer::DrawText(Text& t, const Affine2& m) {
    Color col = Drawn(t);
    if (col.a <= 0.002f || t.text.empty()) return;
    Rect r = t.rect().GetRect();
    int boxW = std::max(1, static_cast<int>(std::lround(r.width * scale_)));
    int boxH = std::max(1, static_cast<int>(std::lround(r.height * scale_)));
    TextLayout::Options o = TextLayout::Options::Of(t);
    o.color = Color(col.r, col.g, col.b, 1);
    auto& e = texts_[&t];
    if (!e.cached.texture || !(e.options == o) || e.scale != scale_ || e.boxW != boxW || e.boxH != boxH) {
        if (e.cached.texture) SDL_DestroyTexture(e.cached.texture);
        TextLayout::Result res = TextLayout::Render(o, scale_, boxW, boxH);
        e.cached.texture = Upload(res.bitmap);
        e.cached.w = res.bitmap.width();
        e.cached.h = res.bitmap.height();
        e.cached.offsetX = res.offsetX;
        e.cached.offsetY = res.offsetY;
        e.options = o;
        e.scale = scale_;
        e.boxW = boxW;
        e.boxH = boxH;
    }
    e.cached.lastFrame = frame_;
    if (!e.cached.texture) return;
    SDL_SetTextureColorMod(e.cached.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e.cached.texture, Pixel::ToByte(col.a));
    // the box's top-left corner on the screen, then the bitmap's offset from it (scaled by the
    // object's own scale, so that animated labels grow and shrink without being laid out again)
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (AxisAligned(m)) {
        Vec2 tl = ToScreen(m.Apply({r.x, r.y + r.height}));
        if (std::abs(sx - 1) < 1e-4f && std::abs(sy - 1) < 1e-4f) {
            SDL_Rect dst{static_cast<int>(std::lround(tl.x)) + e.cached.offsetX,
                         static_cast<int>(std::lround(tl.y)) + e.cached.offsetY, e.cached.w, e.cached.h};
            SDL_RenderCopy(renderer_, e.cached.texture, nullptr, &dst);
        } else {
            SDL_FRect dst{tl.x + e.cached.offsetX * sx, tl.y + e.cached.offsetY * sy, e.cached.w * sx,
                          e.cached.h * sy};
            SDL_RenderCopyF(renderer_, e.cached.texture, nullptr, &dst);
        }
        return;
    }
    // turned: about the box's centre
    Vec2 c = ToScreen(m.Apply(r.Center()));
    float cx = e.cached.offsetX + e.cached.w / 2.0f - boxW / 2.0f,
          cy = e.cached.offsetY + e.cached.h / 2.0f - boxH / 2.0f;
    float w = e.cached.w * sx, h = e.cached.h * sy;
    SDL_FRect dst{c.x + cx * sx - w / 2, c.y + cy * sy - h / 2, w, h};
    SDL_RenderCopyExF(renderer_, e.cached.texture, nullptr, &dst,
                      -std::atan2(m.b, m.a) * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
}

void Renderer::DrawParticles(ParticleEffect& p, const Affine2& m) {
    Color base = Drawn(p);
    if (base.a <= 0.002f || p.particles().empty()) return;
    const Sprite* s = SpriteLibrary::Get(p.sprite);
    if (!s) return;
    float k = std::hypot(m.a, m.b) * scale_;
    for (auto& q : p.particles()) {
        int px = std::max(1, static_cast<int>(std::lround(q.size * k)));
        SDL_Texture* tex = SpriteTexture(*s, px, px, false, 1);
        if (!tex) continue;
        float t = Clamp01(q.age / q.life);
        Color c = Color::Lerp(p.startColor, p.endColor, t);
        Modulate(tex, {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a});
        Vec2 sc = ToScreen(m.Apply(q.position));
        SDL_Rect dst{static_cast<int>(std::lround(sc.x - px / 2.0f)),
                     static_cast<int>(std::lround(sc.y - px / 2.0f)), px, px};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    }
}

Bitmap Renderer::ReadPixels() {
    Bitmap out(width_, height_);
    std::vector<uint32_t> buf(static_cast<size_t>(width_) * height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, buf.data(), width_ * 4) != 0)
        return out;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t v = buf[static_cast<size_t>(y) * width_ + x];
            out.at(x, y) = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
        }
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    Bitmap b = ReadPixels();
    if (!b.SavePng(path.c_str())) {
        error = "cannot write the screenshot " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace sp
