#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace sp {

float Canvas::ScaleFactor() {
    return std::min(Screen::width() / ReferenceWidth, Screen::height() / ReferenceHeight);
}

Vec2 Canvas::ScreenToWorld(Vec2 p) {
    float s = ScaleFactor();
    return {(p.x - Screen::width() / 2.0f) / s, (Screen::height() / 2.0f - p.y) / s};
}

Vec2 Canvas::WorldToScreen(Vec2 w) {
    return WorldToScreen(w, ScaleFactor(), Screen::width(), Screen::height());
}

Vec2 Canvas::WorldToScreen(Vec2 w, float s, int screenWidth, int screenHeight) {
    return {screenWidth / 2.0f + w.x * s, screenHeight / 2.0f - w.y * s};
}

int Canvas::SortingOrderOf(const SceneObject* root) {
    const Canvas* c = root->GetComponent<Canvas>();
    return c ? c->sortingOrder : 0;
}

void Canvas::FitToScreen() {
    if (!fitScreen || object().parent()) return;
    float s = ScaleFactor();
    rect().sizeDelta = {Screen::width() / s, Screen::height() / s};
}

std::vector<SceneObject*> Canvas::RootsInDrawOrder(const Engine& engine) {
    std::vector<SceneObject*> roots = engine.RootObjects();
    std::stable_sort(roots.begin(), roots.end(),
                     [](SceneObject* a, SceneObject* b) { return SortingOrderOf(a) < SortingOrderOf(b); });
    for (SceneObject* r : roots)
        if (Canvas* c = r->GetComponent<Canvas>()) c->FitToScreen();
    return roots;
}

} // namespace sp
