#pragma once

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace sp::scenes::parts {

// Small layout helpers for the screens and templates: a child with a picture, a label or a button.

inline Image* AddImage(SceneObject* parent, const char* name, const std::string& sprite, Vec2 pos, Vec2 size,
                       Color color = Color::White(), Image::Type type = Image::Type::Simple) {
    SceneObject* o = parent->CreateChild(name);
    o->rect().anchoredPosition = pos;
    o->rect().sizeDelta = size;
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->type = type;
    img->raycastTarget = false;
    return img;
}

inline Text* AddText(SceneObject* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size,
                     float fontSize, Color color = Color::White(), Text::Align align = Text::Align::Center) {
    SceneObject* o = parent->CreateChild(name);
    o->rect().anchoredPosition = pos;
    o->rect().sizeDelta = size;
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->bold = true;
    return t;
}

inline void Outline(Text* t, float width, Color color) {
    t->outlineWidth = width;
    t->outlineColor = color;
}

// How a button's label is laid out: its font size, its box (the button's size when not given),
// whether the text shrinks to fit the box, and where to hand the label back (when not null).
struct ButtonLabel {
    float fontSize = 50;
    std::optional<Vec2> size;
    bool autoSize = false;
    Text** out = nullptr;
};

// A sliced picture that takes taps, with an outlined label.
inline Button* AddButton(SceneObject* parent, const char* name, const std::string& sprite,
                         const std::string& label, Vec2 pos, Vec2 size, const ButtonLabel& labelLayout) {
    Image* img = AddImage(parent, name, sprite, pos, size, Color::White(), Image::Type::Sliced);
    img->raycastTarget = true;
    img->alphaHitTestMinimumThreshold = 0.1f;
    Text* t = AddText(&img->object(), "Label", label, {0, 6}, labelLayout.size.value_or(size),
                      labelLayout.fontSize);
    Outline(t, 3, Color(0, 0, 0, 0.35f));
    t->autoSize = labelLayout.autoSize;
    if (labelLayout.out) *labelLayout.out = t;
    return img->object().AddComponent<Button>();
}

inline Button* AddButton(SceneObject* parent, const char* name, const std::string& sprite,
                         const std::string& label, Vec2 pos, Vec2 size, float fontSize = 50) {
    return AddButton(parent, name, sprite, label, pos, size, ButtonLabel{.fontSize = fontSize});
}

// Sparkles twinkling in a box around a point: no gravity, flying out every way.
struct SparkleSettings {
    Vec2 position, box;
    float rate = 10;
    int burst = 8;
    float speedMin = 10, speedMax = 40;
    float lifetime = 1.5f;
    float startSize = 50, endSize = 4;
    Color color = Color::Hex(0xFFF3B0);
    bool unscaledTime = false;
};

inline ParticleEffect* AddSparkles(SceneObject* parent, const SparkleSettings& s) {
    auto* sparkles = parent->CreateChild("Sparkles")->AddComponent<ParticleEffect>();
    sparkles->rect().anchoredPosition = s.position;
    sparkles->emitBox = s.box;
    sparkles->rate = s.rate;
    sparkles->burst = s.burst;
    sparkles->speedMin = s.speedMin;
    sparkles->speedMax = s.speedMax;
    sparkles->gravity = {0, 0};
    sparkles->spread = 360;
    sparkles->lifetime = s.lifetime;
    sparkles->startSize = s.startSize;
    sparkles->endSize = s.endSize;
    sparkles->startColor = s.color;
    sparkles->unscaledTime = s.unscaledTime;
    return sparkles;
}

} // namespace sp::scenes::parts
