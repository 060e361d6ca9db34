#include "ads/MainMenuAdController.h"
#include "cards/CardContainer.h"
#include "cards/CardExpireButton.h"
#include "cards/CardsLeft.h"
#include "cards/NoCardsPlaceholder.h"
#include "online/NoInternetListener.h"
#include "platform/ui/Canvas.h"
#include "scenes/BasicCardTemplate.h"
#include "scenes/CardExpirePopupTemplate.h"
#include "scenes/LayoutParts.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneBuilders.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/CurrencyDisplay.h"
#include "ui/PopupFactory.h"

namespace sp::scenes {

using namespace parts;

namespace {

// Where the top card of the stack sits; the cards behind it fan out to the upper right.
constexpr Vec2 StackPosition{-10, -10};

void BuildHeader(SceneObject* canvas) {
    SceneObject* header = canvas->CreateChild("Header");
    header->rect().anchoredPosition = {0, 880};
    header->rect().sizeDelta = {1080, 120};
    AddImage(header, "Back", "bar/track", {0, 0}, {1060, 112}, Color(1, 1, 1, 0.8f), Image::Type::Sliced);
    BuildCurrencyDisplay(header, Currency::Coin, {-365, 0}, {300, 80});
    BuildCurrencyDisplay(header, Currency::Dollar, {-50, 0}, {280, 80});
    BuildCurrencyDisplay(header, Currency::SuitcaseKey, {230, 0}, {230, 80});
    // the options menu arrives with its own issue; its button has its place already
    SceneObject* options = header->CreateChild("OptionsButton");
    options->rect().anchoredPosition = {452, 0};
    options->rect().sizeDelta = {104, 104};
    AddImage(options, "Back", "button/round", {0, 0}, {104, 104}, Color(1, 1, 1, 0.55f));
    AddImage(options, "Icon", "icon/settings", {0, 2}, {62, 62}, Color(1, 1, 1, 0.7f));
}

void BuildTitle(SceneObject* canvas) {
    Text* title = AddText(canvas, "Title", "Scratchpot", {0, 752}, {1000, 130}, 108, Color::Hex(0xFFD54F));
    Outline(title, 6, Color::Hex(0x7A2E00));
    title->shadowOffset = {0, -8};
    title->shadowColor = Color(0.1f, 0, 0.2f, 0.6f);
    AddSparkles(canvas, {.position = {0, 760},
                         .box = {700, 90},
                         .rate = 6,
                         .burst = 4,
                         .speedMin = 20,
                         .speedMax = 50,
                         .lifetime = 1.4f,
                         .startSize = 40});
}

void BuildCardWidgets(SceneObject* canvas) {
    Image* left = AddImage(canvas, "CardsLeftPill", "bar/track", {-205, -605}, {440, 96}, Color::White(),
                           Image::Type::Sliced);
    AddImage(&left->object(), "Icon", "icon/ticket", {-170, 2}, {70, 70});
    Text* count = AddText(&left->object(), "CardsLeft", "", {40, 2}, {330, 80}, 46);
    count->object().AddComponent<CardsLeft>();

    Button* expiry = AddButton(canvas, "CardExpireButton", "button/orange",
                               "<sprite name=\"icon/clock\"> Expiry", {255, -605}, {360, 110}, 46);
    auto* expire = expiry->object().AddComponent<CardExpireButton>();
    expiry->onClick.AddListener(expire, &CardExpireButton::OnClick);

    Text* tagline = AddText(canvas, "Tagline", "Scratch <sprite index=2> Match <sprite index=1> Win!",
                            {0, -760}, {1000, 80}, 50);
    tagline->shadowOffset = {0, -4};
}

void BuildPlaceholder(SceneObject* canvas) {
    SceneObject* holder = canvas->CreateChild("NoCardsPlaceholder");
    holder->rect().anchoredPosition = StackPosition;
    holder->rect().sizeDelta = BasicCardSize;
    auto* placeholder = holder->AddComponent<NoCardsPlaceholder>();

    Image* panel =
        AddImage(holder, "Visual", "panel/dark", {0, 0}, BasicCardSize, Color::White(), Image::Type::Sliced);
    SceneObject* visual = &panel->object();
    AddImage(visual, "Glow", "glow", {0, 220}, {420, 420}, Color::Hex(0xFFD54F).WithAlpha(0.3f));
    AddImage(visual, "Clock", "icon/clock", {0, 220}, {250, 250});
    Text* title = AddText(visual, "Title", "No cards left", {0, 20}, {640, 90}, 68, Color::Hex(0xFFE082));
    Outline(title, 4, Color(0.1f, 0, 0.2f, 0.8f));
    Text* cooldown = AddText(visual, "Cooldown", "", {0, -150}, {640, 200}, 60);
    cooldown->lineSpacing = 1.1f;
    AddText(visual, "Note", "A fresh stack of cards is on its way.", {0, -340}, {620, 110}, 40,
            Color(1, 1, 1, 0.75f));
    visual->SetActive(false);
    placeholder->visual = visual;
    placeholder->cooldownText = cooldown;
}

// The stack lives on its own root above the screen's canvas (it is kept for the whole run).
void BuildCardStack(Engine& e) {
    SceneObject* root = e.CreateObject("CardContainer");
    root->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    root->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* ref = root->CreateChild("TopCardPosition");
    ref->rect().anchoredPosition = StackPosition;
    ref->rect().sizeDelta = {10, 10};
    auto* container = root->AddComponent<CardContainer>();
    container->cardTemplate = BuildBasicCard;
    container->refRT = ref;
    container->nMaxShow = 4;
}

// The blocker over the main screen while the game is not online (kept for the whole run).
void PlaceNoInternetListener(Engine& e, PopupFactory* popups) {
    if (e.FindObject("NoInternetListener")) return;
    auto* listener = e.CreateObject("NoInternetListener")->AddComponent<NoInternetListener>();
    if (popups) listener->blockingPopupRef = &BuildNoInternetBlocker(&popups->object())->object();
}

} // namespace

void BuildMainMenu(Engine& e) {
    PopupFactory* popups = BuildPopupLayer(e);
    if (popups) popups->cardExpirePopupRef = BuildCardExpirePopup;

    SceneObject* canvas = e.CreateObject("MainCanvas");
    canvas->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<MainMenuAdController>();
    AddImage(canvas, "Background", "bg/main", {}, {1080, 1920})->rect().Stretch();
    BuildTitle(canvas);
    BuildHeader(canvas);
    BuildPlaceholder(canvas);
    BuildCardWidgets(canvas);

    BuildCardStack(e);
    PlaceNoInternetListener(e, popups);
}

} // namespace sp::scenes
