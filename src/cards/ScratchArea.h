#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ScratchSurface.h"

#include <vector>

namespace sp {

// One scratchable part of a card: a scratch surface (on its own object, which is shown exactly
// while the area may be scratched) over the cover picture `surfaceImage`. Scratching is possible
// while the owner wants it (activated) and no popup covers the card (uncovered). Nested
// decoration areas follow every operation.
class ScratchArea : public Component {
public:
    Ref<Image> surfaceImage;
    Ref<ScratchSurface> manager;
    std::vector<Ref<ScratchArea>> decorations;
    bool isActivated = false;
    bool isUncovered = true;

    void Activate();
    void Deactivate();
    void Uncover();
    void Cover();
    // Erases this surface and every decoration's at once.
    void FillInstantly();
    // The fraction of this area's own surface scratched off (decorations not counted).
    float ErasedFraction() const { return manager ? manager->ErasedFraction() : 0.0f; }
    // Hands the cover picture to the surface (done on the first frame).
    void ApplySurfaceImage();

protected:
    void OnFirstFrame() override { ApplySurfaceImage(); }

private:
    void AllowScratching(bool allow);
    void ShowSurface(bool show);
};

} // namespace sp
