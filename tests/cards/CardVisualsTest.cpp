#include "cards/CardVisualHandler.h"
#include "cards/CardVisualHolder.h"
#include "cards/CardVisualSanityCheck.h"
#include "cards/EdgeShineScript.h"
#include "cards/GridCell.h"
#include "cards/NumberGridCell.h"
#include "cards/NumberPrizeGridCell.h"
#include "cards/OneOfTwoGridCell.h"
#include "cards/SymbolMap.h"
#include "cards/ThemedSymbol.h"
#include "effects/SelfScalingOnCurve.h"
#include "platform/render/SpriteLibrary.h"
#include "scenes/BasicCardTemplate.h"
#include "scenes/CardLooks.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace sp {
namespace {

using test::TestWorld;

SymbolCollection Collection(const std::string& theme, int count) {
    SymbolCollection c;
    c.name = "Symbols" + theme;
    c.theme = theme;
    for (int i = 0; i < count; ++i)
        c.symbols.push_back(theme + "/" + std::to_string(i));
    return c;
}

CardVisual Look(const std::string& name, const std::string& theme) {
    CardVisual v;
    v.name = name;
    v.theme = theme;
    return v;
}

// A world with a holder of hand-made looks and themes.
struct VisualWorld : TestWorld {
    explicit VisualWorld(std::vector<CardVisual> looks = {Look("A", "Fruit")},
                         std::vector<SymbolCollection> themes = {Collection("Fruit", 20)}) {
        holder = engine.Build([&] {
            auto* h = engine.CreateObject("CardVisualHolder")->AddComponent<CardVisualHolder>();
            h->allVisuals = std::move(looks);
            h->symbolCollections = std::move(themes);
            return h;
        });
    }
    ThemedSymbol* Symbol() {
        return engine.Build([&] {
            SceneObject* o = engine.CreateObject("Symbol");
            o->AddComponent<Image>();
            return o->AddComponent<ThemedSymbol>();
        });
    }
    std::string Shown(ThemedSymbol* s) { return s->object().GetComponent<Image>()->sprite; }
    CardVisualHolder* holder = nullptr;
};

TEST(ThemedSymbolTest, ShowsTheIndexWrappedAroundTheTheme) {
    VisualWorld w;
    ThemedSymbol* s = w.Symbol();
    s->SetTheme("Fruit");
    s->SetSymbol(23, true);
    EXPECT_EQ(s->finalIndex, 3);
    EXPECT_EQ(w.Shown(s), "Fruit/3");
}

TEST(ThemedSymbolTest, ShowsNothingUntilBothThemeAndIndexAreKnown) {
    VisualWorld w({Look("A", "Fruit")}, {Collection("Fruit", 20), Collection("Space", 20)});
    ThemedSymbol* s = w.Symbol();
    s->SetSymbol(5, true);
    EXPECT_EQ(w.Shown(s), "");
    s->SetTheme("Nowhere"); // no such theme: still nothing
    EXPECT_EQ(w.Shown(s), "");
    s->SetTheme("Space");
    EXPECT_EQ(w.Shown(s), "Space/5");

    // an index alone, without a theme, shows nothing either
    ThemedSymbol* t = w.Symbol();
    t->SetTheme("Fruit");
    EXPECT_EQ(w.Shown(t), "");
    EXPECT_EQ(t->finalIndex, -1);
}

TEST(ThemedSymbolTest, TheOtherSymbolIsNeverTheGivenOne) {
    VisualWorld w;
    ThemedSymbol* s = w.Symbol();
    s->SetTheme("Fruit");
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        s->SetSymbol(27, false); // 27 is symbol 7
        ASSERT_NE(s->finalIndex, 7);
        ASSERT_GE(s->finalIndex, 0);
        ASSERT_LT(s->finalIndex, 20);
        EXPECT_EQ(w.Shown(s), "Fruit/" + std::to_string(s->finalIndex));
        seen.insert(s->finalIndex);
    }
    EXPECT_EQ(seen.size(), 19u); // every other symbol turns up
}

TEST(CardVisualHolderTest, RecentLooksAreAvoided) {
    // six looks: none of the last three comes again
    std::vector<CardVisual> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(Look("L" + std::to_string(i), "Fruit"));
    VisualWorld w(six);
    std::vector<std::string> picked;
    for (int i = 0; i < 200; ++i)
        picked.push_back(w.holder->GetRandomVisual().name);
    for (size_t i = 3; i < picked.size(); ++i)
        for (size_t back = 1; back <= 3; ++back)
            ASSERT_NE(picked[i], picked[i - back]) << "draw " << i;
    EXPECT_LE(w.holder->lastIndices.size(), 3u);
}

TEST(CardVisualHolderTest, TwoLooksAlternate) {
    VisualWorld two({Look("A", "Fruit"), Look("B", "Fruit")});
    std::string last;
    for (int i = 0; i < 100; ++i) {
        std::string now = two.holder->GetRandomVisual().name;
        ASSERT_NE(now, last) << "draw " << i;
        last = now;
    }
}

TEST(CardVisualHolderTest, ASingleLookIsAlwaysChosen) {
    VisualWorld one;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(one.holder->GetRandomVisual().name, "A");
    EXPECT_TRUE(one.holder->lastIndices.empty());
}

TEST(CardVisualHolderTest, ThemesTiersAndTheSanityCheck) {
    VisualWorld w({Look("CardA", "Fruit"), Look("CardB", "Ghost")},
                  {Collection("Fruit", 3), Collection("Space", 3)});
    EXPECT_TRUE(w.holder->HasTheme("Space"));
    EXPECT_FALSE(w.holder->HasTheme("Ghost"));
    ASSERT_NE(w.holder->GetCollectionForTheme("Fruit"), nullptr);
    EXPECT_EQ(w.holder->GetCollectionForTheme("Fruit")->symbols.size(), 3u);
    EXPECT_EQ(w.holder->GetCollectionForTheme("Ghost"), nullptr);

    w.holder->luckyBacks = {"b0", "b1", "b2"};
    w.holder->payoutIcons = {"i0", "i1"};
    EXPECT_EQ(w.holder->GetPayoutBackgroundForTier(4), "b1");
    EXPECT_EQ(w.holder->GetPayoutIconForTier(3), "i1");

    EXPECT_EQ(CardVisualSanityCheck::CheckVisuals(), (std::vector<std::string>{
                                                         "    card name = 'CardB'  ---  theme = 'Ghost'",
                                                         "symbol name = 'SymbolsSpace'  ---  theme = 'Space'",
                                                     }));
}

TEST(CardVisualHolderTest, TheShippedLooks) {
    TestWorld w;
    CardVisualHolder* holder = w.engine.Build([&] { return scenes::AddCardVisualHolder(w.engine); });
    EXPECT_GE(holder->allVisuals.size(), 6u);
    EXPECT_TRUE(CardVisualSanityCheck::CheckVisuals().empty());
    for (const SymbolCollection& c : holder->symbolCollections) {
        EXPECT_GE(c.symbols.size(), 20u) << c.theme;
        for (const std::string& s : c.symbols)
            EXPECT_TRUE(SpriteLibrary::Has(s)) << s;
    }
    for (const CardVisual& v : holder->allVisuals)
        EXPECT_TRUE(SpriteLibrary::Has(v.exteriorBackImage)) << v.name;
}

TEST(SymbolMapTest, ARepeatedTypeKeepsItsFirstPicture) {
    TestWorld w;
    SymbolMap* map = w.engine.Build([&] {
        auto* m = w.engine.CreateObject("SymbolMap")->AddComponent<SymbolMap>();
        m->spritePairs = {
            {SymbolType::Bell, "bell"}, {SymbolType::Seven, "seven"}, {SymbolType::Bell, "other"}};
        return m;
    });
    EXPECT_EQ(map->GetSprite(SymbolType::Bell), "bell");
    EXPECT_EQ(map->GetSprite(SymbolType::Seven), "seven");
    EXPECT_EQ(map->GetSprite(SymbolType::Cherry), "");
}

TEST(GridCellTest, NumberCellHighlight) {
    TestWorld w;
    NumberGridCell* cell = w.engine.Build([&] {
        SceneObject* o = w.engine.CreateObject("Cell");
        auto* c = o->AddComponent<NumberGridCell>();
        c->background = o->AddComponent<Image>();
        o->AddComponent<SelfScalingOnCurve>()->SetEnabled(false);
        SceneObject* h = o->CreateChild("Highlight");
        c->highlight = h->AddComponent<Image>();
        h->SetActive(false);
        c->number = o->CreateChild("Number")->AddComponent<Text>();
        c->number->color = Color::Black();
        c->highBackColor = Color::Hex(0xE53935);
        c->highlightColor = Color::Hex(0xFFD54F);
        return c;
    });
    w.Frame();
    EXPECT_EQ(cell->background->color, Color(1, 1, 1, 0)); // transparent until highlighted
    cell->SetSymbol(42);
    EXPECT_EQ(cell->number->text, "42");
    cell->Highlight(false);
    EXPECT_FALSE(cell->highlight->object().activeSelf());
    EXPECT_EQ(cell->background->color, Color(1, 1, 1, 0));

    cell->Highlight(true);
    EXPECT_TRUE(cell->highlight->object().activeSelf());
    EXPECT_EQ(cell->number->color, Color::White());
    EXPECT_EQ(cell->background->color, Color::Hex(0xE53935));
    EXPECT_EQ(cell->highlight->color, Color::Hex(0xFFD54F));
    EXPECT_TRUE(cell->object().GetComponent<SelfScalingOnCurve>()->enabled());
}

TEST(GridCellTest, PrizeAndPictureCells) {
    TestWorld w;
    auto [prize, pick] = w.engine.Build([&] {
        SceneObject* o = w.engine.CreateObject("Prize");
        auto* p = o->AddComponent<NumberPrizeGridCell>();
        p->background = o->AddComponent<Image>();
        p->highlight = o->CreateChild("Highlight")->AddComponent<Image>();
        p->number = o->CreateChild("Number")->AddComponent<Text>();
        p->prize = o->CreateChild("Prize")->AddComponent<Text>();
        p->highBackColor = Color::Hex(0x00FF00);
        SceneObject* q = w.engine.CreateObject("Pick");
        auto* c = q->AddComponent<OneOfTwoGridCell>();
        c->background = q->AddComponent<Image>();
        c->highlight = q->CreateChild("Highlight")->AddComponent<Image>();
        c->symbol = q->CreateChild("Symbol")->AddComponent<Image>();
        c->sprites = {"left", "right"};
        return std::pair{p, c};
    });
    w.Frame();
    prize->SetSymbol(7, CurrencyValue{Currency::Coin, 500});
    EXPECT_EQ(prize->number->text, "7");
    EXPECT_EQ(prize->prize->text, "<sprite index=1>500");
    prize->SetSymbol(8, std::vector<CurrencyValue>{{Currency::Coin, 500}, {Currency::Dollar, 0.5}});
    EXPECT_EQ(prize->prize->text, "<sprite index=1>500 <sprite index=10>0.50 ");
    prize->Highlight(); // not winning: no highlight
    EXPECT_FALSE(prize->highlight->object().activeSelf());
    prize->MarkAsWinning(true);
    prize->Highlight();
    EXPECT_TRUE(prize->highlight->object().activeSelf());
    EXPECT_EQ(prize->background->color, Color::Hex(0x00FF00));

    pick->SetSymbol(1);
    EXPECT_EQ(pick->symbol->sprite, "right");
    pick->SetSymbol(2); // no such picture: the symbol stays
    EXPECT_EQ(pick->symbol->sprite, "right");
    EXPECT_EQ(pick->background->color, Color(1, 1, 1, 0));
    pick->Highlight(false);
    EXPECT_FALSE(pick->highlight->object().activeSelf());
}

TEST(CardVisualHandlerTest, TheCardTemplateTakesARandomLookOnItsFirstFrame) {
    VisualWorld w;
    w.holder->allVisuals[0].exteriorBackImage = "card/Space";
    w.holder->allVisuals[0].winBackColor = Color::Hex(0x123456);
    BasicScratchCard* card =
        w.engine.Build([&] { return scenes::BuildBasicCard(w.engine.CreateObject("Stack")); });
    w.Frame();
    auto* look = card->object().GetComponent<CardVisualHandler>();
    EXPECT_EQ(look->theme, "Fruit");
    EXPECT_EQ(look->exteriorBack->sprite, "card/Space");
    EXPECT_EQ(look->winBack->color, Color::Hex(0x123456));
    ASSERT_EQ(look->cells.size(), 6u);
    for (auto& cell : look->cells)
        EXPECT_EQ(cell->theme, "Fruit");
    EXPECT_EQ(look->exteriorWinningSymbol->theme, "Fruit");
}

TEST(EdgeShineScriptTest, TheBandSweepsAcrossAfterItsDelayAndStops) {
    TestWorld w;
    EdgeShineScript* shine = w.engine.Build([&] {
        SceneObject* o = w.engine.CreateObject("Shine");
        o->rect().sizeDelta = {400, 600};
        auto* s = o->AddComponent<EdgeShineScript>();
        s->preShineDelay = 0.5f;
        s->shineDuration = 2.0f;
        s->RepeatDelay = 1.0f;
        return s;
    });
    ASSERT_TRUE(shine->band);
    EXPECT_EQ(shine->band->sprite, EdgeShineScript::BandSprite);
    w.RunFor(0.4);
    EXPECT_EQ(shine->shineLocation(), 0.0f); // still waiting
    w.RunFor(0.2);
    EXPECT_NEAR(shine->shineLocation(), -0.35f, 0.1f);
    w.RunFor(0.9); // halfway through the sweep
    EXPECT_NEAR(shine->shineLocation(), 0.5f, 0.06f);
    EXPECT_NEAR(shine->band->rect().anchoredPosition.x, 0.0f, 25.0f);
    w.RunFor(1.2); // past the end, in the pause
    EXPECT_FLOAT_EQ(shine->shineLocation(), 1.35f);
    w.RunFor(1.0); // and again from the start
    EXPECT_LT(shine->shineLocation(), 0.0f);
    shine->StopShine();
    w.RunFor(0.5);
    EXPECT_EQ(shine->shineLocation(), 0.0f);
    EXPECT_FALSE(shine->shineRoutine.IsRunning());
}

} // namespace
} // namespace sp
