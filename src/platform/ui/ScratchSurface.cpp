#include "platform/ui/ScratchSurface.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace sp {

Image* ScratchSurface::CoverImage() const {
    if (Image* i = cover.get()) return i;
    return nullptr;
}

void ScratchSurface::OnCreated() {
    if (!cover) {
        Image* own = object().GetComponent<Image>();
        if (!own && object().parent()) own = object().parent()->GetComponent<Image>();
        cover = own;
    }
    if (Image* c = CoverImage()) {
        c->scratchCover = this;
        if (surfaceSprite.empty()) surfaceSprite = c->sprite;
    }
    EnsureMask();
}

void ScratchSurface::OnHidden() {
    if (scratching_) {
        scratching_ = false;
        onScratchEnd.Invoke();
    }
}

void ScratchSurface::SetSurfaceSprite(std::string name) {
    if (name == surfaceSprite) return;
    surfaceSprite = std::move(name);
    coverDirty_ = true;
}

void ScratchSurface::SetDecorationSprite(std::string name) {
    if (name == decorationSprite) return;
    decorationSprite = std::move(name);
    coverDirty_ = true;
}

void ScratchSurface::EnsureMask() {
    Image* c = CoverImage();
    Vec2 size = c ? c->rect().Size() : rect().Size();
    int w = std::max(1, static_cast<int>(std::lround(size.x * maskResolution)));
    int h = std::max(1, static_cast<int>(std::lround(size.y * maskResolution)));
    if (mask_.width() == w && mask_.height() == h) return;
    mask_ = ScratchMask(w, h);
    coverDirty_ = true;
}

const Bitmap& ScratchSurface::CoverPixels() {
    EnsureMask();
    if (!coverDirty_) return coverPixels_;
    coverDirty_ = false;
    ++coverVersion_;
    coverPixels_ = Bitmap(mask_.width(), mask_.height());
    if (const Sprite* s = surfaceSprite.empty() ? nullptr : SpriteLibrary::Get(surfaceSprite))
        coverPixels_ = s->bitmap.Resized(mask_.width(), mask_.height());
    else
        coverPixels_ = Bitmap(mask_.width(), mask_.height(), {200, 200, 205, 255});
    if (!decorationSprite.empty() && decorationSprite != surfaceSprite)
        if (const Sprite* d = SpriteLibrary::Get(decorationSprite))
            coverPixels_.Draw(d->bitmap.Resized(mask_.width(), mask_.height()), 0, 0);
    return coverPixels_;
}

Vec2 ScratchSurface::WorldToMask(Vec2 world) const {
    const Image* c = CoverImage();
    const RectTransform& rt = c ? c->rect() : rect();
    Vec2 local = rt.WorldToLocal(world);
    Rect r = rt.GetRect();
    if (r.width <= 0 || r.height <= 0) return {};
    return {(local.x - r.x) / r.width * mask_.width(), (1 - (local.y - r.y) / r.height) * mask_.height()};
}

void ScratchSurface::FillInstantly() {
    EnsureMask();
    mask_.EraseAll();
}

void ScratchSurface::ResetSurface() {
    EnsureMask();
    mask_.Reset();
}

void ScratchSurface::ScratchAlong(const std::vector<Vec2>& points) {
    EnsureMask();
    const Image* c = CoverImage();
    float unitsToMask = mask_.width() / std::max(1.0f, (c ? c->rect() : rect()).Size().x);
    float radius = brushRadius * unitsToMask;
    if (points.empty()) return;
    Vec2 previous = WorldToMask(points.front());
    // A single point (the press) is a dot; a path is its segments, each of which covers the dot at
    // its start.
    if (points.size() == 1) {
        mask_.EraseCapsule(previous, previous, radius);
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 next = WorldToMask(points[i]);
        mask_.EraseCapsule(previous, next, radius);
        previous = next;
    }
}

void ScratchSurface::OnPointerDown(const PointerEventData& e) {
    EnsureMask();
    scratching_ = true;
    last_ = e.position;
    onScratchStart.Invoke();
    ScratchAlong({e.position});
}

void ScratchSurface::OnPointerMove(const PointerEventData& e) {
    if (!scratching_) return;
    ScratchAlong({last_, e.position});
    last_ = e.position;
}

void ScratchSurface::OnPointerUp(const PointerEventData&) {
    if (!scratching_) return;
    scratching_ = false;
    onScratchEnd.Invoke();
}

} // namespace sp
