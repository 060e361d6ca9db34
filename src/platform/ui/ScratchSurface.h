#pragma once

#include "platform/input/PointerHandler.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScratchMask.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace sp {

class Image;

// A scratchable cover over a picture. The cover is drawn by the image `cover` (its rectangle);
// the parts scratched off are not drawn, so what lies under it shows through. Scratching goes
// on while this component's object is shown: a press starts a stroke, every move sweeps a round
// brush from the previous position (so fast strokes leave no gaps). Hiding the object stops
// scratching; the cover and what was scratched stay.
// The cover's pictures: surfaceSprite, and decorationSprite drawn over it (skipped when it is the
// same picture). The mask has maskResolution pixels per canvas unit of the cover.
class ScratchSurface : public Graphic, public PointerHandler {
public:
    Ref<Image> cover;          // default: the image on this object, else on its parent
    std::string surfaceSprite; // default: the cover image's sprite
    std::string decorationSprite;
    float brushRadius = 44.0f;   // canvas units
    float maskResolution = 0.5f; // mask pixels per canvas unit

    UiEvent<> onScratchStart; // a stroke began
    UiEvent<> onScratchEnd;   // the stroke ended

    void SetSurfaceSprite(std::string name);
    void SetDecorationSprite(std::string name);
    // The fraction 0..1 of the cover scratched off; costs nothing to read.
    float ErasedFraction() const { return mask_.ErasedFraction(); }
    float GetErasedFraction() const { return ErasedFraction(); }
    void FillInstantly();
    void ResetSurface();
    bool isScratching() const { return scratching_; }

    // Scratches along a path of canvas-space points (as a stroke would).
    void ScratchAlong(const std::vector<Vec2>& worldPoints);

    // For the renderer and tests.
    ScratchMask& mask() { return mask_; }
    const ScratchMask& mask() const { return mask_; }
    // The cover's pixels at the mask's size, rebuilt when its pictures change.
    const Bitmap& CoverPixels();
    uint64_t coverVersion() const { return coverVersion_; }
    // Canvas position to mask pixels.
    Vec2 WorldToMask(Vec2 world) const;

    ScratchSurface() { color = Color::Clear(); }
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnHidden() override;

private:
    void EnsureMask();
    Image* CoverImage() const;
    ScratchMask mask_;
    Bitmap coverPixels_;
    bool coverDirty_ = true;
    uint64_t coverVersion_ = 0;
    bool scratching_ = false;
    Vec2 last_;
};

} // namespace sp
