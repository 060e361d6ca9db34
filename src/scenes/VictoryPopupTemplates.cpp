#include "platform/ui/Button.h"
#include "scenes/PopupParts.h"
#include "scenes/PopupTemplates.h"
#include "ui/VictoryPopupDoubleBehaviour.h"

namespace sp::scenes {

using namespace popup_parts;

namespace {

// The shared look: turning rays and a glow behind a cream card, a big coin over its ribbon,
// the won amounts in large orange figures, sparkles.
template <class P> P* MakeVictory(SceneObject* parent, const char* name, float cardHeight) {
    Frame f = MakeFrame(parent, name, {860, cardHeight}, "YOU WON!", false);
    auto* p = f.root->AddComponent<P>();
    f.Apply(p);
    p->coversScratchArea = true;

    // The panel itself is only a frame that grows: behind the card, rays and a glow.
    Image* frame = f.panel->GetComponent<Image>();
    frame->sprite.clear();
    frame->color = Color(1, 1, 1, 0);
    SceneObject* back = f.panel->CreateChild("Back");
    back->SetSiblingIndex(0);
    AddRays(back, {0, 0}, 760, Color::Hex(0xFFE082).WithAlpha(0.55f));
    AddImage(back, "Glow", "glow", {0, 0}, {1100, 1100}, Color::Hex(0xFFD54F).WithAlpha(0.45f));
    Image* card = AddImage(f.panel, "Card", "panel/light", {0, 0}, {860, cardHeight}, Color::White(),
                           Image::Type::Sliced);
    card->object().SetSiblingIndex(1);

    float top = cardHeight / 2;
    AddImage(f.panel, "CoinGlow", "glow", {0, top + 90}, {420, 420}, Color::Hex(0xFFF3B0).WithAlpha(0.9f));
    p->rewardIcon = AddImage(f.panel, "RewardIcon", "coin", {0, top + 100}, {230, 230});
    if (SceneObject* ribbon = f.panel->Find("Ribbon")) ribbon->SetAsLastSibling();

    Text* reward = AddText(f.panel, "RewardText", "", {0, top - 250}, {780, 190}, 112, Color::Hex(0xF57C00));
    reward->outlineWidth = 6;
    reward->outlineColor = Color::Hex(0x5A1E00).WithAlpha(0.85f);
    reward->shadowOffset = {0, -8};
    reward->shadowColor = Color(0.2f, 0.05f, 0, 0.35f);
    reward->autoSize = true;
    p->rewardText = reward;
    Text* note = AddText(f.panel, "Note", "added to your balance", {0, top - 380}, {700, 60}, 40, BodyColor);
    note->bold = false;

    parts::AddSparkles(f.panel, {.position = {0, top - 200},
                                 .box = {760, 420},
                                 .rate = 12,
                                 .burst = 14,
                                 .speedMax = 50,
                                 .lifetime = 1.2f,
                                 .startSize = 60,
                                 .endSize = 6,
                                 .unscaledTime = true});
    return p;
}

} // namespace

VictoryPopupBehaviour* BuildVictoryPopup(SceneObject* parent, const char* name) {
    auto* p = MakeVictory<VictoryPopupBehaviour>(parent, name, 700);
    p->okAction = AddButton(p->mainPanel.get(), "OkButton", "button/green", "COLLECT", {0, -250}, {480, 150});
    p->object().SetActive(false);
    return p;
}

VictoryPopupDoubleBehaviour* BuildDoubleVictoryPopup(SceneObject* parent) {
    auto* p = MakeVictory<VictoryPopupDoubleBehaviour>(parent, "VictoryDoublePopup", 820);
    SceneObject* panel = p->mainPanel.get();
    Button* twice = AddButton(panel, "DoubleButton", "button/orange",
                              "<sprite name=\"icon/video\"> DOUBLE IT", {0, -195}, {560, 160});
    twice->onClick.AddListener(p, &VictoryPopupDoubleBehaviour::DoubleIt);
    Button* ok = AddButton(panel, "OkButton", "button/gray", "No, thanks", {0, -325}, {360, 96});
    p->okAction = ok;
    p->object().SetActive(false);
    return p;
}

} // namespace sp::scenes
