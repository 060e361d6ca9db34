#include "scenes/PopupParts.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "ui/BasePopup.h"

#include <cmath>

namespace sp::scenes::popup_parts {

Button* AddButton(SceneObject* parent, const char* name, const std::string& sprite, const std::string& label,
                  Vec2 pos, Vec2 size, Text** labelOut) {
    return parts::AddButton(parent, name, sprite, label, pos, size,
                            parts::ButtonLabel{.fontSize = size.y * 0.4f,
                                               .size = Vec2{size.x - 30, size.y - 20},
                                               .autoSize = true,
                                               .out = labelOut});
}

Text* Body(SceneObject* panel, Vec2 pos, Vec2 size) {
    Text* t = AddText(panel, "Description", "", pos, size, 48, BodyColor);
    t->autoSize = true;
    t->lineSpacing = 1.1f;
    return t;
}

void AddSpinner(SceneObject* parent, Vec2 pos) {
    SceneObject* ring = parent->CreateChild("Spinner");
    ring->rect().anchoredPosition = pos;
    ring->rect().sizeDelta = {200, 200};
    const int dots = 10;
    for (int i = 0; i < dots; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / dots;
        float alpha = 0.15f + 0.85f * static_cast<float>(i) / (dots - 1);
        float size = 28 + 16 * static_cast<float>(i) / (dots - 1);
        AddImage(ring, "Dot", "circle", {80 * std::sin(a), 80 * std::cos(a)}, {size, size},
                 Color::Hex(0xFF9A1F).WithAlpha(alpha));
    }
    auto* spin = ring->AddComponent<Animator>();
    spin->unscaledTime = true;
    spin->states = {
        {"Spin", 1.0f, true, 1, {{"", AnimationTrack::Property::Rotation, {{0, 0}, {1, -360}}}}, ""}};
    spin->defaultState = "Spin";
}

void AddRays(SceneObject* parent, Vec2 pos, float length, Color color) {
    SceneObject* rays = parent->CreateChild("Rays");
    rays->rect().anchoredPosition = pos;
    rays->rect().sizeDelta = {10, 10};
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        Image* ray = AddImage(rays, "Ray", "ray", {0, 0}, {length * 0.28f, length}, color);
        ray->rect().pivot = {0.5f, 0.0f};
        ray->rect().localEulerAngles.z = 360.0f * static_cast<float>(i) / count;
    }
    auto* turn = rays->AddComponent<Animator>();
    turn->unscaledTime = true;
    turn->states = {
        {"Turn", 16.0f, true, 1, {{"", AnimationTrack::Property::Rotation, {{0, 0}, {16, -360}}}}, ""}};
    turn->defaultState = "Turn";
}

void Frame::Apply(BasePopup* popup) const {
    popup->mainPanel = panel;
    popup->overlay = overlay;
    popup->closeButton = close;
}

Frame MakeFrame(SceneObject* parent, const char* name, Vec2 panelSize, const std::string& title,
                bool withCloseButton, bool dark) {
    Frame f;
    f.root = parent->CreateChild(name);
    f.root->rect().Stretch();

    // The overlay is sized to the screen when the popup opens; the reference size until then.
    Image* dim =
        AddImage(f.root, "Overlay", "white", {0, 0}, {1188, 2112}, Color(0.06f, 0.01f, 0.16f, 0.72f));
    dim->raycastTarget = true;
    f.overlay = dim->object().AddComponent<Button>();
    f.overlay->pressedColor = Color::White(); // a tap on the dimming shows nothing

    Image* panel = AddImage(f.root, "Panel", dark ? "panel/dark" : "panel/light", {0, 40}, panelSize,
                            Color::White(), Image::Type::Sliced);
    panel->raycastTarget = true; // taps on the panel do not reach the overlay
    f.panel = &panel->object();

    if (!title.empty()) {
        float width = std::min(panelSize.x - 100, 720.0f);
        Image* ribbon = AddImage(f.panel, "Ribbon", "panel/header", {0, panelSize.y / 2 - 6}, {width, 124},
                                 Color::White(), Image::Type::Sliced);
        f.title = AddText(&ribbon->object(), "Title", title, {0, 6}, {width - 60, 100}, 58);
        f.title->outlineWidth = 4;
        f.title->outlineColor = Color::Hex(0x8A2A00).WithAlpha(0.8f);
        f.title->autoSize = true;
    }
    if (withCloseButton) {
        Image* x = AddImage(f.panel, "CloseButton", "button/close",
                            {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, {112, 112});
        x->raycastTarget = true;
        f.close = x->object().AddComponent<Button>();
    }
    return f;
}

} // namespace sp::scenes::popup_parts
