#include "scenes/BasicCardTemplate.h"

#include "cards/AlphaHit.h"
#include "cards/BasicScratchProgress.h"
#include "cards/CardBounds.h"
#include "cards/CardVisualHandler.h"
#include "cards/EdgeShineScript.h"
#include "cards/ScratchCardLock.h"
#include "effects/SelfScalingOnCurve.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteLibrary.h"
#include "scenes/AnimationCurveTemplates.h"
#include "scenes/LayoutParts.h"
#include "sound/SoundManager.h"

namespace sp::scenes {

using namespace parts;

namespace {

constexpr Vec2 FieldPos{0, 50}, FieldSize{628, 560};
constexpr Vec2 PrizePos{0, -330}, PrizeSize{560, 150};

// The gold cover of the prize box: wide, so it has its own picture.
const char* PrizeCoverSprite() {
    static const char* name = "scratch/prize";
    if (!SpriteLibrary::Has(name)) {
        Bitmap b(448, 120);
        Painter p(b);
        p.RoundedRect(0, 0, 448, 120, 26, Painter::Vertical(Color::Hex(0xFFE9A8), Color::Hex(0xD9A21B)));
        for (int i = -4; i < 14; ++i) {
            float x = i * 40.0f;
            p.Polygon({{x, 0}, {x + 14, 0}, {x + 14 + 120, 120}, {x + 120, 120}},
                      Painter::Solid(Color(1, 1, 1, 0.12f)));
        }
        for (int i = 0; i < 7; ++i)
            p.Star(40 + i * 61.0f, i % 2 ? 42.0f : 78.0f, 14, 5, 4, 0,
                   Painter::Solid(Color::Hex(0x8A5A00).WithAlpha(0.45f)));
        p.RoundedRectBorder(0, 0, 448, 120, 26, 4, Painter::Solid(Color::Hex(0xB07A00).WithAlpha(0.7f)));
        SpriteLibrary::Add(name, std::move(b));
    }
    return name;
}

// Looked up once: the templates are fixed, and every card dealt builds fifteen pulses.
const AnimationCurve& PulseCurve() {
    static const AnimationCurve curve = [] {
        for (const AnimationCurveTemplate& t : GameCurveTemplates())
            if (t.Type == CurveTemplates::BasicPulse) return t.Curve;
        return AnimationCurve::Linear(0, 1, 1, 1);
    }();
    return curve;
}

SelfScalingOnCurve* AddPulse(SceneObject* o, float duration) {
    auto* pulse = o->AddComponent<SelfScalingOnCurve>();
    pulse->curve = PulseCurve();
    pulse->duration = duration;
    pulse->delay = 0.2f;
    pulse->waitBetweenCycles = 0.3f;
    pulse->flexibleWait = true;
    pulse->SetEnabled(false); // the cell switches it on when it wins
    return pulse;
}

GridCell* BuildCell(SceneObject* parent, int index, Vec2 pos) {
    Image* back =
        AddImage(parent, "Cell", "panel/cell", pos, {186, 240}, Color::White(), Image::Type::Sliced);
    back->object().name = "Cell" + std::to_string(index);
    SceneObject* o = &back->object();
    Image* highlight =
        AddImage(o, "Highlight", "glow", {0, 0}, {250, 250}, Color::Hex(0xFFC400).WithAlpha(0.95f));
    AddPulse(&highlight->object(), 0.9f);
    highlight->object().SetActive(false);
    Image* icon = AddImage(o, "Symbol", "", {0, 0}, {150, 150}, Color(0.82f, 0.82f, 0.88f, 1));
    auto* symbol = icon->object().AddComponent<ThemedSymbol>();
    AddPulse(&icon->object(), 0.9f);
    auto* cell = o->AddComponent<GridCell>();
    cell->background = back;
    cell->highlight = highlight;
    cell->symbol = symbol;
    return cell;
}

// A cover picture with its scratch surface on a child, which starts switched off.
ScratchArea* BuildCover(SceneObject* parent, const char* name, const std::string& sprite, Vec2 pos, Vec2 size,
                        float brush) {
    Image* cover = AddImage(parent, name, sprite, pos, size);
    SceneObject* surfaceObject = cover->object().CreateChild("Surface");
    surfaceObject->rect().Stretch();
    auto* surface = surfaceObject->AddComponent<ScratchSurface>();
    surface->cover = cover;
    surface->brushRadius = brush;
    surfaceObject->SetActive(false);
    auto* area = cover->object().AddComponent<ScratchArea>();
    area->surfaceImage = cover;
    area->manager = surface;
    return area;
}

SceneObject* BuildHint(SceneObject* parent, const char* name, const std::string& text, Vec2 size) {
    Image* pill = AddImage(parent, name, "panel/dark", {0, FieldPos.y - 200}, size, Color::White(),
                           Image::Type::Sliced);
    Text* label =
        AddText(&pill->object(), "Label", text, {0, 2}, size - Vec2{30, 10}, 42, Color::Hex(0xFFF3B0));
    label->lineSpacing = 0.95f;
    auto* pulse = pill->object().AddComponent<SelfScalingOnCurve>();
    pulse->curve = PulseCurve();
    pulse->duration = 1.2f;
    pulse->flexibleDuration = false;
    pulse->scaleOnY = false;
    pill->object().SetActive(false);
    return &pill->object();
}

} // namespace

BasicScratchCard* BuildBasicCard(SceneObject* parent) {
    Image* back = AddImage(parent, "BasicCard", "card/Lucky", {0, 0}, BasicCardSize);
    SceneObject* card = &back->object();
    card->AddComponent<CardBounds>();

    Text* title = AddText(card, "Title", "Match <color=#FFD54F>2</color> to win!", {-70, 372}, {480, 90}, 54);
    Outline(title, 4, Color(0.1f, 0.02f, 0.2f, 0.6f));
    title->shadowOffset = {0, -5};

    // the symbol that wins, printed outside the scratch field
    Image* badgeGlow = AddImage(card, "WinBadgeGlow", "glow", {232, 374}, {230, 230});
    AddImage(card, "WinBadge", "circle", {232, 374}, {124, 124}, Color(1, 1, 1, 0.94f));
    Image* winIcon = AddImage(card, "WinSymbol", "", {232, 374}, {96, 96});
    auto* winSymbol = winIcon->object().AddComponent<ThemedSymbol>();

    Image* field =
        AddImage(card, "Field", "panel/cell", FieldPos, FieldSize, Color::White(), Image::Type::Sliced);
    Image* fieldGradient = AddImage(&field->object(), "Gradient", "glow", {0, 0}, FieldSize * 1.1f);
    SceneObject* cellRoot = field->object().CreateChild("Cells");
    cellRoot->rect().Stretch();
    int index = 0;
    for (float y : {135.0f, -135.0f})
        for (float x : {-205.0f, 0.0f, 205.0f})
            BuildCell(cellRoot, index++, {x, y});

    Image* winBack =
        AddImage(card, "WinBack", "rounded", PrizePos, PrizeSize, Color::White(), Image::Type::Sliced);
    Image* winGradient = AddImage(&winBack->object(), "Gradient", "glow", {0, 0}, {620, 240});
    Text* winning = AddText(&winBack->object(), "WinningText", "", {0, 4}, PrizeSize - Vec2{30, 10}, 66);
    Outline(winning, 4, Color(0.2f, 0.05f, 0, 0.85f));
    winning->autoSize = true;

    ScratchArea* mainArea = BuildCover(card, "ScratchCover", "scratch/silver", FieldPos, FieldSize, 54);
    mainArea->object().AddComponent<BasicScratchProgress>();
    ScratchArea* prizeArea = BuildCover(card, "PrizeCover", PrizeCoverSprite(), PrizePos, PrizeSize, 46);

    SceneObject* shineObject = card->CreateChild("Shine");
    shineObject->rect().anchoredPosition = {0, 0};
    shineObject->rect().sizeDelta = BasicCardSize - Vec2{24, 24};
    auto* shine = shineObject->AddComponent<EdgeShineScript>();
    shine->shineColor = Color(1, 1, 1, 0.28f);
    shine->ShinePower = 0.09f;
    shine->shineDuration = 1.6f;
    shine->preShineDelay = 0.8f;
    shine->RepeatDelay = 4.0f;

    SceneObject* firstHint =
        BuildHint(card, "FirstTimeTutorial", "Scratch the silver area!\nFind 2 matching symbols", {600, 130});
    SceneObject* regularHint = BuildHint(card, "RegularTutorial", "Scratch here!", {400, 90});

    // the lock: a tap anywhere on the card asks for a video while the free cards are used up
    Image* coverImage = AddImage(card, "LockCover", "rounded", {0, 0}, BasicCardSize - Vec2{20, 28},
                                 Color(0, 0, 0, 0), Image::Type::Sliced);
    coverImage->raycastTarget = true;
    auto* coverButton = coverImage->object().AddComponent<Button>();
    coverButton->interactable = false;
    coverButton->disabledColor = Color::White();
    coverImage->object().AddComponent<AlphaHit>()->theButton = coverImage;
    SceneObject* locked = coverImage->object().CreateChild("LockedElements");
    locked->rect().Stretch();
    Image* dim = AddImage(locked, "Dim", "rounded", {0, 0}, BasicCardSize - Vec2{20, 28},
                          Color(0.05f, 0, 0.12f, 0.72f), Image::Type::Sliced);
    (void)dim;
    AddImage(locked, "Lock", "icon/lock", {0, 170}, {230, 230});
    Text* lockText = AddText(locked, "Text", "Your free cards are used up", {0, -10}, {620, 80}, 46);
    Outline(lockText, 3, Color(0, 0, 0, 0.5f));
    Image* videoPill =
        AddImage(locked, "Video", "button/green", {0, -170}, {520, 140}, Color::White(), Image::Type::Sliced);
    Text* videoText = AddText(&videoPill->object(), "Label", "<sprite name=\"icon/video\"> Watch to unlock",
                              {0, 6}, {500, 120}, 48);
    Outline(videoText, 3, Color(0, 0, 0, 0.35f));
    AddPulse(&videoPill->object(), 1.2f)->SetEnabled(true);

    auto* scratchCard = card->AddComponent<BasicScratchCard>();
    scratchCard->mainArea = mainArea;
    scratchCard->exteriorWiningSymbol = winSymbol;
    scratchCard->doneProgress = 0.6f;
    scratchCard->winningText = winning;
    scratchCard->decorations = {prizeArea};

    auto* look = card->AddComponent<CardVisualHandler>();
    look->exteriorBack = back;
    look->interiorBack = field;
    look->interiorBackGradient = fieldGradient;
    look->winBack = winBack;
    look->winBackGradient = winGradient;
    look->exteriorWinBackGradient = badgeGlow;
    look->exteriorWinningSymbol = winSymbol;

    auto* lock = card->AddComponent<ScratchCardLock>();
    lock->cover = coverButton;
    lock->lockedElements = locked;
    lock->regularTutorial = regularHint;
    lock->firstTimeTutorial = firstHint;
    coverButton->onClick.AddListener(lock, &ScratchCardLock::RequestUnlock);

    // the hints go once the player starts scratching; the scratching loop plays while a finger moves
    ScratchSurface* surface = mainArea->manager.get();
    surface->onScratchStart.AddListener(
        [first = Ref<SceneObject>(firstHint), regular = Ref<SceneObject>(regularHint)] {
            if (first) first->SetActive(false);
            if (regular) regular->SetActive(false);
            if (SoundManager* sound = SoundManager::instanceOrNull()) sound->PlayScratchingSound();
        });
    surface->onScratchEnd.AddListener([] {
        if (SoundManager* sound = SoundManager::instanceOrNull()) sound->StopScratchingSound();
    });
    return scratchCard;
}

} // namespace sp::scenes
