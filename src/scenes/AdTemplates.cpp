#include "platform/ads/AdVideoView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/PopupParts.h"
#include "scenes/PopupTemplates.h"

namespace sp::scenes {

using namespace popup_parts;

namespace {

// An object pinned to a corner or edge of the screen.
SceneObject* Pinned(SceneObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* o = parent->CreateChild(name);
    o->rect().anchorMin = o->rect().anchorMax = anchor;
    o->rect().anchoredPosition = pos;
    o->rect().sizeDelta = size;
    return o;
}

// What the "video" shows: an advert for a made-up game.
void BuildAdvert(SceneObject* root) {
    SceneObject* ad = root->CreateChild("Advert");
    ad->rect().sizeDelta = {1080, 1200};
    AddRays(ad, {0, 180}, 900, Color::Hex(0x7FDBFF).WithAlpha(0.22f));
    AddImage(ad, "Glow", "glow", {0, 180}, {900, 900}, Color::Hex(0x7FDBFF).WithAlpha(0.35f));
    AddImage(ad, "Gem", "icon/gem", {0, 200}, {360, 360});
    Text* name = AddText(ad, "Name", "Gem Rush Deluxe", {0, -80}, {1000, 140}, 96, Color::Hex(0xFFFFFF));
    name->outlineWidth = 6;
    name->outlineColor = Color::Hex(0x0D47A1);
    AddText(ad, "Tagline", "Match <sprite name=\"icon/gem\"> gems, win <sprite name=\"icon/crown\"> crowns!",
            {0, -200}, {1000, 80}, 48, Color(1, 1, 1, 0.85f));
    Image* install =
        AddImage(ad, "Install", "button/blue", {0, -360}, {460, 150}, Color::White(), Image::Type::Sliced);
    Text* label = AddText(&install->object(), "Label", "PLAY FREE", {0, 6}, {420, 120}, 60);
    label->outlineWidth = 3;
    label->outlineColor = Color(0, 0, 0, 0.35f);
    parts::AddSparkles(
        ad, {.position = {0, 200}, .box = {700, 500}, .color = Color::Hex(0xB3E5FC), .unscaledTime = true});
}

} // namespace

AdVideoView* BuildAdVideoOverlay(Engine& e) {
    SceneObject* root = e.CreateObject("AdVideoOverlay");
    root->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    root->AddComponent<Canvas>()->sortingOrder = 1000; // over everything, the splash included
    auto* back = root->AddComponent<Image>();
    back->sprite = "white";
    back->color = Color::Hex(0x0A1530); // catches every tap that misses the close button
    auto* view = root->AddComponent<AdVideoView>();

    BuildAdvert(root);

    SceneObject* top = Pinned(root, "TopBar", {0.5f, 1}, {0, -90}, {1080, 180});
    Text* caption = AddText(top, "Caption", "", {-250, 0}, {520, 70}, 40, Color(1, 1, 1, 0.75f));
    caption->alignment = Text::Align::Left;
    view->captionText = caption;
    Image* pill =
        AddImage(top, "Countdown", "bar/track", {150, 0}, {420, 96}, Color::White(), Image::Type::Sliced);
    Text* count = AddText(&pill->object(), "Text", "", {0, 2}, {400, 80}, 44);
    count->autoSize = true;
    view->countdownText = count;
    view->countdownFormat = "Reward in <color=#FFD54F>{0}</color> s";
    view->doneText = "<sprite name=\"icon/check\"> Reward earned!";
    view->skippableText = "You can close the ad";
    Image* x = AddImage(top, "CloseButton", "button/close", {450, 0}, {120, 120});
    x->raycastTarget = true;
    view->closeButton = x->object().AddComponent<Button>();

    SceneObject* bottom = Pinned(root, "BottomBar", {0.5f, 0}, {0, 70}, {1000, 40});
    AddImage(bottom, "Track", "bar/track", {0, 0}, {1000, 30}, Color::White(), Image::Type::Sliced)
        ->borderScale = 0.6f;
    Image* fill =
        AddImage(bottom, "Fill", "bar/fill", {0, 0}, {1000, 30}, Color::White(), Image::Type::Filled);
    fill->fillAmount = 0;
    view->progressFill = fill;

    // Once the reward is earned: a hint under the close button, gently pulsing.
    Image* badge = AddImage(top, "DoneBadge", "panel/header", {270, -140}, {420, 96}, Color::White(),
                            Image::Type::Sliced);
    Text* done = AddText(&badge->object(), "Text", "Tap the X to collect", {0, 4}, {400, 76}, 40);
    done->outlineWidth = 3;
    done->outlineColor = Color::Hex(0x8A2A00).WithAlpha(0.8f);
    auto* pulse = badge->object().AddComponent<Animator>();
    pulse->unscaledTime = true;
    pulse->states = {{"Pulse",
                      1.0f,
                      true,
                      1,
                      {{"", AnimationTrack::Property::Scale, {{0, 1}, {0.5f, 1.08f}, {1, 1}}}},
                      ""}};
    pulse->defaultState = "Pulse";
    view->doneBadge = &badge->object();
    badge->object().SetActive(false);
    return view;
}

SceneObject* BuildAdBanner(Engine& e) {
    SceneObject* root = e.CreateObject("AdBanner");
    root->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    root->AddComponent<Canvas>()->sortingOrder = 60;
    SceneObject* strip = Pinned(root, "Strip", {0.5f, 0}, {0, 80}, {1080, 160});
    auto* bg = strip->AddComponent<Image>();
    bg->sprite = "panel/dark";
    bg->type = Image::Type::Sliced;
    AddImage(strip, "Icon", "icon/gem", {-430, 0}, {110, 110});
    Text* t =
        AddText(strip, "Text", "Gem Rush Deluxe  <color=#FFD54F>Play free!</color>", {40, 0}, {860, 90}, 46);
    t->alignment = Text::Align::Left;
    AddText(strip, "Tag", "Ad", {500, 50}, {60, 40}, 26, Color(1, 1, 1, 0.6f));
    return root;
}

} // namespace sp::scenes
