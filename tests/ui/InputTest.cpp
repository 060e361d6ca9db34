#include "platform/input/EventSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// A canvas of the reference size with pictures placed by centre and size (canvas space).
struct UiWorld {
    TestWorld w;
    EventSystem events{w.engine};
    SceneObject* canvas = nullptr;

    UiWorld() {
        canvas = w.Spawn("Canvas");
        canvas->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    }
    Image* AddImage(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        return w.engine.Build([&] {
            SceneObject* o = (parent ? parent : canvas)->CreateChild(name);
            o->rect().anchoredPosition = pos;
            o->rect().sizeDelta = size;
            return o->AddComponent<Image>();
        });
    }
    std::string HitName(Vec2 world) {
        Graphic* g = events.Raycast(Canvas::WorldToScreen(world));
        return g ? g->object().name : "";
    }
    void Tap(Vec2 world) { Pointer{events}.Tap(world); }
};

// A 100 x 100 ring: opaque between radius 30 and 50, transparent in the middle and the corners.
void AddRingSprite() {
    Bitmap b(100, 100);
    Painter(b).Ring(50, 50, 50, 20, Painter::Solid(Color::White()));
    SpriteLibrary::Add("test/ring", std::move(b));
}

TEST(HitTest, TheTopmostGraphicUnderThePointerIsHit) {
    UiWorld u;
    u.AddImage("Back", {0, 0}, {400, 400});
    u.AddImage("Front", {100, 0}, {200, 200});
    EXPECT_EQ(u.HitName({150, 0}), "Front") << "the later sibling draws on top";
    EXPECT_EQ(u.HitName({-150, 0}), "Back");
    EXPECT_EQ(u.HitName({300, 300}), "");
    // a child draws above its parent, and a higher canvas above a lower one
    Image* parent = u.AddImage("Parent", {-300, 600}, {200, 200});
    u.AddImage("Child", {0, 0}, {100, 100}, &parent->object());
    EXPECT_EQ(u.HitName({-300, 600}), "Child");
    SceneObject* overlay = u.w.engine.Build([&] {
        SceneObject* o = u.w.engine.CreateObject("Overlay");
        o->rect().sizeDelta = {1080, 1920};
        o->AddComponent<Canvas>()->sortingOrder = 5;
        return o;
    });
    SceneObject* under = u.w.engine.Build([&] {
        SceneObject* o = u.w.engine.CreateObject("Later");
        o->rect().sizeDelta = {1080, 1920};
        return o;
    });
    u.AddImage("OnOverlay", {0, -600}, {100, 100}, overlay);
    u.AddImage("OnLater", {0, -600}, {100, 100}, under);
    EXPECT_EQ(u.HitName({0, -600}), "OnOverlay") << "sorting order wins over creation order";
}

TEST(HitTest, AlphaThresholdLetsTransparentPixelsThrough) {
    UiWorld u;
    AddRingSprite();
    u.AddImage("Below", {0, 0}, {400, 400});
    Image* ring = u.AddImage("Ring", {0, 0}, {200, 200}); // 2 canvas units per ring pixel
    ring->sprite = "test/ring";
    EXPECT_EQ(u.HitName({0, 0}), "Ring") << "without a threshold the whole rectangle catches";
    ring->alphaHitTestMinimumThreshold = 0.1f;
    EXPECT_EQ(u.HitName({0, 0}), "Below") << "the ring's hole is transparent";
    EXPECT_EQ(u.HitName({80, 0}), "Ring") << "the ring itself is opaque";
    EXPECT_EQ(u.HitName({95, 95}), "Below") << "the rectangle's corner is outside the ring";
    // a fill that hides part of the picture hides it from the pointer too
    ring->type = Image::Type::Filled;
    ring->fillAmount = 0.5f;
    EXPECT_EQ(u.HitName({80, 0}), "Below");
    EXPECT_EQ(u.HitName({-80, 0}), "Ring");
}

TEST(HitTest, InvisibleAreasCatchAndNonTargetsDoNot) {
    UiWorld u;
    u.AddImage("Below", {0, 0}, {400, 400});
    Image* label = u.AddImage("Decoration", {0, 0}, {300, 300});
    label->raycastTarget = false;
    EXPECT_EQ(u.HitName({0, 0}), "Below");
    SceneObject* area = u.w.engine.Build([&] {
        SceneObject* o = u.canvas->CreateChild("HitArea");
        o->rect().sizeDelta = {100, 100};
        o->AddComponent<Graphic>()->color = Color::Clear();
        return o;
    });
    EXPECT_EQ(u.HitName({0, 0}), "HitArea") << "a graphic that draws nothing still catches";
    area->SetActive(false);
    EXPECT_EQ(u.HitName({0, 0}), "Below") << "hidden objects catch nothing";
}

TEST(HitTest, MasksClipThePointer) {
    UiWorld u;
    u.AddImage("Below", {0, 0}, {800, 800});
    Image* view = u.AddImage("View", {0, 0}, {200, 200});
    view->raycastTarget = false;
    u.w.engine.Build([&] { return view->object().AddComponent<RectMask>(); });
    u.AddImage("Row", {0, 0}, {600, 100}, &view->object());
    EXPECT_EQ(u.HitName({50, 0}), "Row");
    EXPECT_EQ(u.HitName({250, 0}), "Below") << "the part of the row outside the viewport is cut away";
}

struct Counter {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

TEST(ButtonTest, ClicksPressesAndReleasesReachTheirListeners) {
    UiWorld u;
    Image* img = u.AddImage("Button", {0, 0}, {300, 120});
    auto* button = u.w.engine.Build([&] { return img->object().AddComponent<Button>(); });
    std::vector<std::string> seen;
    button->onPress.AddListener([&] { seen.push_back("press"); });
    button->onRelease.AddListener([&] { seen.push_back("release"); });
    Counter counter;
    button->onClick.AddListener(&counter, &Counter::OnClick);
    u.Tap({0, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(counter.clicks, 1);
    // released elsewhere: a press and a release, no click
    u.events.PointerDown(0, Canvas::WorldToScreen({0, 0}));
    u.events.PointerUp(0, Canvas::WorldToScreen({400, 400}));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(seen.size(), 4u);
    // a member listener is removed by the same owner and member
    EXPECT_TRUE(button->onClick.RemoveListener(&counter, &Counter::OnClick));
    u.Tap({0, 0});
    EXPECT_EQ(counter.clicks, 1);
}

TEST(ButtonTest, ADisabledButtonSwallowsTapsAndShowsTheDisabledTint) {
    UiWorld u;
    Image* below = u.AddImage("Below", {0, 0}, {600, 600});
    auto* underButton = u.w.engine.Build([&] { return below->object().AddComponent<Button>(); });
    Image* img = u.AddImage("Locked", {0, 0}, {300, 120});
    auto* button = u.w.engine.Build([&] { return img->object().AddComponent<Button>(); });
    int clicks = 0, underClicks = 0, presses = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPress.AddListener([&] { ++presses; });
    underButton->onClick.AddListener([&] { ++underClicks; });
    button->interactable = false;
    u.w.Frame();
    EXPECT_EQ(img->tint, button->disabledColor);
    u.Tap({0, 0});
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(underClicks, 0) << "the disabled button still covers what is under it";
    button->interactable = true;
    u.w.Frame();
    EXPECT_EQ(img->tint, button->normalColor);
    u.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // a disabled component is passed over: the tap goes to the handler above or below it
    button->SetEnabled(false);
    u.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(ScriptedInputTest, PlaysItsStepsAtTheirGameTimes) {
    UiWorld u;
    Image* img = u.AddImage("Button", {0, 0}, {300, 120});
    auto* button = u.w.engine.Build([&] { return img->object().AddComponent<Button>(); });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ScriptedInput script(u.events);
    u.w.engine.inputHook = [&] { script.Update(u.w.engine.time().time); };
    script.Tap(0.5, {0, 0}, 0.2);
    u.w.RunFor(0.45);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    u.w.RunFor(0.1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    u.w.RunFor(0.2);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(script.idle());
}

} // namespace
} // namespace sp::test
