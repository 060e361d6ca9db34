#include "scenes/ShowcaseScene.h"

#include "platform/render/GameArt.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScratchSurface.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/LayoutParts.h"

#include <cmath>

namespace sp::scenes {

namespace {

using namespace parts;

// Shows a surface's scratched fraction as a percentage.
class ScratchReadout : public Component {
public:
    Ref<ScratchSurface> surface;
    Ref<Text> label;

protected:
    void OnCreated() override { SetUpdating(true); }
    void OnUpdate() override {
        if (!surface || !label) return;
        int percent = static_cast<int>(std::lround(surface->ErasedFraction() * 100));
        label->SetText("Scratched <color=#FFD54F>" + std::to_string(percent) + "%</color>");
    }
};

void BuildCard(SceneObject* canvas) {
    const GameArt::Theme& theme = GameArt::Themes()[5]; // Lucky
    Image* card = AddImage(canvas, "Card", "card/" + theme.name, {-205, 215}, {620, 800});
    SceneObject* c = &card->object();
    Text* title = AddText(c, "Title", "Match <color=#FFD54F>2</color> to win!", {0, 322}, {540, 80}, 50);
    title->shadowOffset = {0, -4};

    Image* field =
        AddImage(c, "Field", "panel/cell", {0, 12}, {540, 500}, Color::Hex(0xFFFDF5), Image::Type::Sliced);
    SceneObject* grid = field->object().CreateChild("Cells");
    grid->rect().Stretch();
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {150, 150};
    layout->spacing = {22, 24};
    layout->columns = 3;
    const int symbols[6] = {3, 0, 7, 12, 0, 15};
    for (int i = 0; i < 6; ++i) {
        bool winner = symbols[i] == 0;
        Image* cell = AddImage(grid, "Cell", "panel/cell", {}, {150, 150},
                               winner ? Color::Hex(0xFFE082) : Color::Hex(0xF3EEFF), Image::Type::Sliced);
        AddImage(&cell->object(), "Symbol", "symbol/" + theme.name + "/" + std::to_string(symbols[i]), {0, 2},
                 {112, 112});
    }

    Image* win =
        AddImage(c, "WinBack", "panel/header", {0, -312}, {470, 100}, Color::White(), Image::Type::Sliced);
    Text* reward = AddText(&win->object(), "WinningText", "<sprite index=1> 5000 <sprite index=6> 2", {0, 4},
                           {440, 90}, 56);
    reward->outlineWidth = 3;
    reward->outlineColor = Color(0.45f, 0.15f, 0, 0.8f);

    // the cover over the field: scratched in two sweeps across its left part
    Image* cover = AddImage(c, "Cover", "scratch/silver", {0, 12}, {540, 500});
    SceneObject* surfaceObject = cover->object().CreateChild("ScratchSurface");
    surfaceObject->rect().Stretch();
    auto* surface = surfaceObject->AddComponent<ScratchSurface>();
    surface->cover = cover;
    surface->surfaceSprite = "scratch/silver";
    surface->brushRadius = 46;
    std::vector<Vec2> path;
    Vec2 origin = cover->rect().LocalToWorld().Apply({0, 0});
    for (int i = 0; i <= 6; ++i) {
        float y = 200 - i * 66.0f;
        path.push_back(origin + Vec2{-240, y});
        path.push_back(origin + Vec2{-20 + (i % 2) * 30.0f, y - 33});
    }
    surface->ScratchAlong(path);

    auto* readout = c->AddComponent<ScratchReadout>();
    readout->surface = surface;
    readout->label = AddText(canvas, "Progress", "", {345, -175}, {330, 60}, 40);
}

void BuildSide(SceneObject* canvas) {
    SceneObject* side = canvas->CreateChild("Side");
    side->rect().anchoredPosition = {345, 215};
    side->rect().sizeDelta = {330, 800};

    // a radial timer
    AddImage(side, "TimerBack", "circle", {0, 300}, {190, 190}, Color(0.08f, 0.02f, 0.2f, 0.6f));
    Image* ring = AddImage(side, "TimerFill", "circle", {0, 300}, {190, 190}, Color::Hex(0xFF9A1F),
                           Image::Type::Filled);
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0.65f;
    AddImage(side, "TimerHole", "circle", {0, 300}, {146, 146}, Color::Hex(0x3B1878));
    AddText(side, "TimerText", "0:45", {0, 300}, {150, 70}, 52, Color::Hex(0xFFE082));

    // a coin filled from the bottom
    AddImage(side, "CoinEmpty", "coin", {0, 95}, {170, 170}, Color(0.25f, 0.2f, 0.35f, 0.9f));
    Image* coin =
        AddImage(side, "CoinFill", "coin", {0, 95}, {170, 170}, Color::White(), Image::Type::Filled);
    coin->fillMethod = Image::FillMethod::Vertical;
    coin->fillAmount = 0.55f;
    AddText(side, "CoinText", "55%", {0, -15}, {200, 50}, 40);

    Button* play = AddButton(side, "PlayButton", "button/green", "PLAY", {0, -130}, {300, 120});
    auto* pulse = play->object().AddComponent<Animator>();
    AnimatorState idle{
        "Idle", 1.2f, true, 1, {{"", AnimationTrack::Property::Scale, {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}}},
        ""};
    AnimatorState pressed{
        "Pressed", 0.2f, false, 1, {{"", AnimationTrack::Property::Scale, {{0, 1}, {0.1f, 0.9f}, {0.2f, 1}}}},
        "Idle"};
    pulse->states = {idle, pressed};
    pulse->transitions = {{"", "Pressed", "Press"}};
    pulse->defaultState = "Idle";
    play->onPress.AddListener([a = Ref<Animator>(pulse)] {
        if (a) a->SetTrigger("Press");
    });

    Button* locked = AddButton(side, "LockedButton", "button/blue", "SPIN", {0, -280}, {300, 120});
    locked->interactable = false;
    AddImage(&locked->object(), "Lock", "icon/lock", {120, 40}, {70, 70});
}

void BuildList(SceneObject* canvas) {
    Image* panel = AddImage(canvas, "Missions", "panel/dark", {0, -620}, {1000, 600}, Color::White(),
                            Image::Type::Sliced);
    SceneObject* p = &panel->object();
    Text* header = AddText(p, "Header", "<sprite name=\"icon/mission\"> Missions", {0, 240}, {900, 80}, 54,
                           Color::Hex(0xFFE082));
    header->outlineWidth = 3;
    header->outlineColor = Color(0.1f, 0, 0.2f, 0.8f);

    SceneObject* view = p->CreateChild("Viewport");
    view->rect().anchoredPosition = {-20, -40};
    view->rect().sizeDelta = {880, 460};
    view->AddComponent<RectMask>();
    auto* viewHit = view->AddComponent<Graphic>(); // catches drags between the rows
    (void)viewHit;

    SceneObject* content = view->CreateChild("Content");
    content->rect().anchorMin = content->rect().anchorMax = {0.5f, 1};
    content->rect().pivot = {0.5f, 1};
    content->rect().sizeDelta = {880, 0};
    auto* layout = content->AddComponent<LayoutGroup>();
    layout->spacing = 16;
    layout->paddingTop = 6;
    layout->paddingBottom = 6;
    layout->stretchChildren = true;
    layout->fitContent = true;

    struct Row {
        const char* icon;
        const char* text;
        int reward;
        int amount;
        float done;
    };
    const Row rows[] = {
        {"icon/ticket", "Scratch <color=#FFD54F>5</color> cards", 1, 500, 0.6f},
        {"icon/wheel", "Spin the <u>lucky wheel</u>", 3, 2, 1.0f},
        {"icon/slots", "Play <size=44>Lucky Slots</size> <color=#7FDBFF>3</color> times", 1, 750, 0.33f},
        {"icon/video", "Watch a video", 6, 1, 0.0f},
        {"icon/suitcase", "Open the suitcase", 10, 1, 0.5f},
        {"icon/calendar", "Come back tomorrow", 1, 1000, 0.0f},
        {"icon/trophy", "Win <color=red>10</color> cards", 8, 1, 0.2f},
        {"icon/star", "Collect <sprite index=2> 3 stars", 1, 250, 0.66f},
    };
    for (const Row& r : rows) {
        Image* row =
            AddImage(content, "Row", "panel/cell", {}, {880, 124}, Color::White(), Image::Type::Sliced);
        row->borderScale = 0.8f;
        SceneObject* ro = &row->object();
        AddImage(ro, "Icon", r.icon, {-370, 0}, {92, 92});
        AddText(ro, "Label", r.text, {-40, 18}, {560, 56}, 40, Color::Hex(0x3B1878), Text::Align::Left);
        AddImage(ro, "Track", "bar/track", {-70, -30}, {500, 26}, Color(0.4f, 0.3f, 0.6f, 0.5f),
                 Image::Type::Sliced)
            ->borderScale = 0.5f;
        Image* fill =
            AddImage(ro, "Fill", "bar/fill", {-70, -30}, {500, 26}, Color::White(), Image::Type::Filled);
        fill->fillAmount = r.done;
        AddText(ro, "Reward", "<sprite index=" + std::to_string(r.reward) + "> " + std::to_string(r.amount),
                {300, 0}, {220, 70}, 44, Color::Hex(0xE65100));
    }

    SceneObject* bar = p->CreateChild("Scrollbar");
    bar->rect().anchoredPosition = {450, -40};
    bar->rect().sizeDelta = {24, 440};
    auto* track = bar->AddComponent<Image>();
    track->sprite = "bar/track";
    track->type = Image::Type::Sliced;
    track->borderScale = 0.5f;
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    Image* handle = AddImage(bar, "Handle", "bar/fill", {}, {24, 100}, Color::White(), Image::Type::Sliced);
    handle->borderScale = 0.5f;
    scrollbar->handleRect = &handle->object();

    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->verticalScrollbar = scrollbar;
    layout->Rebuild();
    scroll->SetVerticalNormalizedPosition(0.8f);
}

} // namespace

void BuildShowcase(Engine& e) {
    SceneObject* canvas = e.CreateObject("ShowcaseCanvas");
    canvas->rect().sizeDelta = {Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    canvas->AddComponent<Canvas>();
    AddImage(canvas, "Background", "bg/main", {}, {1080, 1920})->rect().Stretch();

    Text* title = AddText(canvas, "Title", "Scratchpot", {0, 865}, {1000, 130}, 112, Color::Hex(0xFFD54F));
    title->outlineWidth = 6;
    title->outlineColor = Color::Hex(0x7A2E00);
    title->shadowOffset = {0, -8};
    title->shadowColor = Color(0.1f, 0, 0.2f, 0.6f);
    AddText(canvas, "Subtitle", "Scratch, match <sprite index=2> and win <sprite index=1> <b>coins</b>!",
            {0, 770}, {1000, 70}, 44);
    AddSparkles(canvas, {.position = {0, 870},
                         .box = {700, 90},
                         .rate = 14,
                         .burst = 10,
                         .speedMin = 20,
                         .speedMax = 60,
                         .lifetime = 1.4f,
                         .startSize = 46});

    const std::pair<int, const char*> balances[] = {{1, "12,500"}, {10, "3.75"}, {6, "4"}};
    for (int i = 0; i < 3; ++i) {
        Image* pill = AddImage(canvas, "Balance", "bar/track", {-340.0f + i * 340, 685}, {300, 78},
                               Color::White(), Image::Type::Sliced);
        AddText(&pill->object(), "Amount",
                "<sprite index=" + std::to_string(balances[i].first) + "> " + balances[i].second, {0, 2},
                {280, 70}, 46);
    }

    BuildCard(canvas);
    BuildSide(canvas);

    Image* track = AddImage(canvas, "ProgressTrack", "bar/track", {0, -262}, {960, 56}, Color::White(),
                            Image::Type::Sliced);
    Image* fill =
        AddImage(&track->object(), "Fill", "bar/fill", {}, {960, 56}, Color::White(), Image::Type::Filled);
    fill->fillAmount = 0.7f;
    Text* pct = AddText(&track->object(), "Text", "Daily bonus <color=#FFFFFF>70 %</color>", {0, 2},
                        {900, 56}, 38, Color::Hex(0x4A1A00));
    (void)pct;

    BuildList(canvas);
}

void RegisterShowcaseScene(Engine& engine) {
    engine.AddScene({ShowcaseSceneIndex, "showcase", BuildShowcase});
}

} // namespace sp::scenes
