#pragma once

#include "platform/SceneObject.h"

#include <vector>

namespace sp {

// The root of a screen's interface. Its layout is made for a reference resolution (1080 x 1920,
// portrait) and scaled to the screen so that the whole reference area shows; with fitScreen the
// root rectangle then grows to the whole screen, so that stretched children fill it.
// Root objects without a canvas are drawn as if they had one with the defaults, except that
// their rectangle is left as it is.
// Canvas space: the root's pivot sits in the middle of the screen, y grows upwards.
class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    int sortingOrder = 0; // roots draw in this order (then in creation order); higher is on top
    bool fitScreen = true;

    // Screen pixels per canvas unit.
    float scaleFactor() const { return ScaleFactor(); }
    static float ScaleFactor();

    static Vec2 ScreenToWorld(Vec2 screenPixels);
    static Vec2 WorldToScreen(Vec2 world);
    // The same for a given scale factor and screen size in pixels.
    static Vec2 WorldToScreen(Vec2 world, float scale, int screenWidth, int screenHeight);
    // The root objects in drawing order (hidden ones included); fits the canvases to the screen.
    static std::vector<SceneObject*> RootsInDrawOrder(const Engine& engine);
    static int SortingOrderOf(const SceneObject* root);
    void FitToScreen();
};

} // namespace sp
