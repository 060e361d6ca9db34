#include "cards/EdgeShineScript.h"

#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RectMask.h"

#include <cmath>

namespace sp {

void EdgeShineScript::EnsureBandSprite() {
    if (SpriteLibrary::Has(BandSprite)) return;
    // white, fading out towards both sides along a soft bell
    Bitmap b(64, 4);
    for (int x = 0; x < b.width(); ++x) {
        float u = (x + 0.5f) / b.width() * 2 - 1;
        float a = std::pow(std::cos(u * 1.5707964f), 2.0f);
        for (int y = 0; y < b.height(); ++y)
            b.at(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
    }
    SpriteLibrary::Add(BandSprite, std::move(b));
}

void EdgeShineScript::OnCreated() {
    if (band) return;
    if (!object().GetComponent<RectMask>()) object().AddComponent<RectMask>();
    SceneObject* o = object().CreateChild("ShineBand");
    o->rect().localEulerAngles = {0, 0, -20};
    Image* image = o->AddComponent<Image>();
    image->raycastTarget = false;
    band = image;
}

void EdgeShineScript::OnShown() {
    EnsureBandSprite();
    ApplyLook();
    StartShine(preShineDelay);
}

void EdgeShineScript::ApplyLook() {
    if (!band) return;
    band->sprite = BandSprite;
    band->color = shineColor;
    Vec2 size = rect().Size();
    float width = std::max(1.0f, ShinePower * (size.x + size.y));
    // tilted, so it must reach past the object's top and bottom corners
    band->rect().sizeDelta = {width, size.y * 1.6f + width};
    SetShineLocation(shineLocation_);
}

void EdgeShineScript::SetShineLocation(float location) {
    shineLocation_ = location;
    if (!band) return;
    // the band is anchored at the object's centre: location 0 is the left edge, 1 the right one
    band->rect().anchoredPosition = {(location - 0.5f) * rect().GetRect().width, 0};
}

void EdgeShineScript::StartShine(float /*delay*/) {
    shineRoutine.Stop();
    if (!isActiveAndEnabled()) return;
    shineRoutine = StartTask(Shine());
}

void EdgeShineScript::StopShine() {
    shineRoutine.Stop();
    shineRoutine = {};
    SetShineLocation(0);
}

FrameTask EdgeShineScript::Shine() {
    co_await Seconds(preShineDelay);
    do {
        float t = 0;
        while (t <= 1) {
            SetShineLocation(-0.35f + 1.7f * shineCurve.Evaluate(t));
            co_await NextFrame();
            t += Time::deltaTime() / std::max(shineDuration, 1e-3f);
        }
        SetShineLocation(1.35f);
        co_await Seconds(RepeatDelay);
    } while (LoopShine);
}

} // namespace sp
