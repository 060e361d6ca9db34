#include "cards/ScratchArea.h"

namespace sp {

void ScratchArea::ApplySurfaceImage() {
    if (!manager || !surfaceImage) return;
    manager->SetSurfaceSprite(surfaceImage->sprite);
    manager->SetDecorationSprite(surfaceImage->sprite);
}

void ScratchArea::ShowSurface(bool show) {
    if (manager) manager->object().SetActive(show);
}

void ScratchArea::AllowScratching(bool allow) {
    ShowSurface(allow);
    for (auto& d : decorations)
        if (d) d->AllowScratching(allow);
}

void ScratchArea::Activate() {
    isActivated = true;
    for (auto& d : decorations)
        if (d) d->Activate();
    if (isUncovered) AllowScratching(true);
}

void ScratchArea::Deactivate() {
    isActivated = false;
    ShowSurface(false);
    for (auto& d : decorations)
        if (d) d->Deactivate();
}

void ScratchArea::Uncover() {
    isUncovered = true;
    for (auto& d : decorations)
        if (d) d->Uncover();
    if (isActivated) AllowScratching(true);
}

void ScratchArea::Cover() {
    isUncovered = false;
    ShowSurface(false);
    for (auto& d : decorations)
        if (d) d->Cover();
}

void ScratchArea::FillInstantly() {
    if (manager) manager->FillInstantly();
    for (auto& d : decorations)
        if (d) d->FillInstantly();
}

} // namespace sp
