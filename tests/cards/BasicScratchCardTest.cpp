#include "cards/CardWorld.h"
#include "core/GlobalCallbacks.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "scenes/BasicCardTemplate.h"
#include "support/Pointer.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

using test::CardWorld;

// Counts the results the cards report, with the game time of each.
struct Results {
    std::vector<double> at;
    std::vector<FeaturePlayedResult> results;
    Results() { GlobalCallbacks::BasicCardPlayedDlg.Register(this, &Results::On); }
    ~Results() { GlobalCallbacks::BasicCardPlayedDlg.Unregister(this, &Results::On); }
    void On(FeaturePlayedResult r) {
        at.push_back(Time::time());
        results.push_back(r);
    }
};

// One basic card from the game's template, alone (no container), once its symbols are drawn.
struct CardOnItsOwn {
    explicit CardOnItsOwn(CardWorld& w) : world(w) {
        card = w.engine.Build([&] { return scenes::BuildBasicCard(w.engine.CreateObject("Table")); });
        EXPECT_TRUE(w.RunUntil([&] { return card->symbolsGenerated(); }, 2));
    }
    ScratchSurface* main() { return card->mainArea->manager.get(); }
    ScratchSurface* prize() { return card->decorations[0]->manager.get(); }
    // Erases the main surface's mask rows from the top until at least the fraction is gone.
    void ScratchMainTo(float fraction) {
        ScratchMask& m = main()->mask();
        for (int y = 0; y < m.height() && m.ErasedFraction() < fraction; ++y)
            m.EraseCapsule({0, y + 0.5f}, {static_cast<float>(m.width()), y + 0.5f}, 0.5f);
    }
    CardWorld& world;
    BasicScratchCard* card = nullptr;
};

TEST(BasicScratchCardTest, TwoCellsShowTheWinningSymbolAndAreHighlighted) {
    CardWorld w;
    for (int i = 0; i < 20; ++i) {
        CardOnItsOwn c(w);
        BasicScratchCard* card = c.card;
        ASSERT_EQ(card->cells.size(), 6u);
        int w0 = card->winningCell(0), w1 = card->winningCell(1), symbol = card->winningSymbol();
        ASSERT_NE(w0, w1);
        ASSERT_GE(symbol, 0);
        ASSERT_LT(symbol, card->nDifferentSymbols);
        for (int k = 0; k < 6; ++k) {
            GridCell* cell = card->cells[static_cast<size_t>(k)].get();
            bool wins = k == w0 || k == w1;
            EXPECT_EQ(cell->highlight->object().activeSelf(), wins);
            EXPECT_EQ(cell->symbol->finalIndex == symbol, wins) << "cell " << k << " of card " << i;
        }
        EXPECT_EQ(card->exteriorWiningSymbol->finalIndex, symbol);
        EXPECT_EQ(card->exteriorWiningSymbol->icon->sprite,
                  card->cells[static_cast<size_t>(w0)]->symbol->icon->sprite);
        Component::Destroy(&card->object());
        w.Frame();
    }
}

TEST(BasicScratchCardTest, NothingIsScratchableBeforeActivationAndTheRewardIsFixedThen) {
    CardWorld w;
    CardOnItsOwn c(w);
    EXPECT_FALSE(c.main()->object().activeSelf());
    EXPECT_FALSE(c.prize()->object().activeSelf());
    EXPECT_EQ(c.card->winningText->text, "");
    c.card->Activate();
    EXPECT_TRUE(c.main()->object().activeSelf());
    EXPECT_TRUE(c.prize()->object().activeSelf());
    ASSERT_EQ(c.card->playResult.rewardList.size(), 1u);
    std::string text = c.card->winningText->text;
    EXPECT_EQ(text, ItemData::GetListString(c.card->playResult.rewardList));
    EXPECT_EQ(text.rfind("<sprite index=1>", 0), 0u);
    c.ScratchMainTo(0.3f);
    w.RunFor(0.5);
    EXPECT_EQ(c.card->winningText->text, text); // scratching reveals; it never redraws
}

TEST(BasicScratchCardTest, FinishesAtTheFirstCheckPastItsThresholdAndReportsOnce) {
    CardWorld w;
    Results results;
    CardOnItsOwn c(w);
    c.card->Activate();
    c.prize()->FillInstantly(); // the prize box does not count
    w.RunFor(0.5);
    c.ScratchMainTo(0.55f);
    w.RunFor(0.5);
    EXPECT_LT(c.main()->ErasedFraction(), 1.0f);
    EXPECT_TRUE(results.at.empty());

    c.ScratchMainTo(0.6f);
    double scratchedAt = Time::time();
    ASSERT_TRUE(w.RunUntil([&] { return c.main()->ErasedFraction() == 1.0f; }, 1));
    double chimeAt = Time::time();
    EXPECT_LE(chimeAt - scratchedAt, 0.2 + 1e-6);
    EXPECT_EQ(c.prize()->ErasedFraction(), 1.0f); // every surface clears with the chime
    // the chime
    SoundManager* sound = SoundManager::instance();
    bool ding = false;
    for (auto& player : sound->audioSourceSFXs)
        ding = ding || (player && player->isPlaying() && player->clip == sound->sounds[SoundType::Ding]);
    EXPECT_TRUE(ding);

    // the player keeps scratching: still one result, 0.8 s after the chime
    for (int i = 0; i < 10; ++i) {
        c.main()->ScratchAlong(
            {c.card->rect().WorldPosition(), c.card->rect().WorldPosition() + Vec2{100, 0}});
        w.RunFor(0.2);
    }
    ASSERT_EQ(results.at.size(), 1u);
    EXPECT_NEAR(results.at[0] - chimeAt, 0.8, 1.0 / 60 + 1e-6);
    EXPECT_EQ(results.results[0].rewardList, c.card->playResult.rewardList);
    EXPECT_TRUE(c.card->isFinished());
}

TEST(BasicScratchCardTest, ACoveringPopupSwitchesTheSurfacesOffWhileScratching) {
    CardWorld w;
    EventSystem events(w.engine);
    test::Pointer finger{events};
    CardOnItsOwn c(w);
    c.card->object().GetComponent<ScratchCardLock>()->OnNewTopCard(c.card); // unlocked: the cover goes
    ASSERT_TRUE(c.card->isActivated());
    w.Frame();
    Vec2 centre = c.card->mainArea->rect().WorldPosition();
    finger.Down(centre);
    finger.Move(centre + Vec2{150, 0});
    ASSERT_TRUE(c.main()->isScratching());
    float scratched = c.main()->ErasedFraction();
    ASSERT_GT(scratched, 0.0f);

    GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(true);
    EXPECT_FALSE(c.main()->object().activeSelf());
    EXPECT_FALSE(c.prize()->object().activeSelf());
    EXPECT_FALSE(c.main()->isScratching()); // the stroke ends
    finger.Move(centre + Vec2{-200, 100});
    EXPECT_EQ(c.main()->ErasedFraction(), scratched); // nothing is scratched under the popup
    finger.Up(centre);

    GlobalCallbacks::CoverScratchAreaDlg.NotifyAction(false);
    EXPECT_TRUE(c.main()->object().activeSelf());
    EXPECT_TRUE(c.prize()->object().activeSelf());
    EXPECT_EQ(c.main()->ErasedFraction(), scratched); // what was scratched stays
    finger.Down(centre + Vec2{0, -150});
    finger.Up(centre + Vec2{0, -150});
    EXPECT_GT(c.main()->ErasedFraction(), scratched);
}

TEST(ScratchAreaTest, TheTwoFlagsDecideAndDecorationsFollow) {
    CardWorld w;
    CardOnItsOwn c(w);
    ScratchArea* area = c.card->mainArea.get();
    ScratchArea* nested = c.card->decorations[0].get();
    area->decorations = {nested}; // nested under the main area for this test
    auto shown = [&] { return std::pair{c.main()->object().activeSelf(), c.prize()->object().activeSelf()}; };

    area->Cover();
    area->Activate(); // wanted, but covered
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_TRUE(nested->isActivated);
    area->Uncover();
    EXPECT_EQ(shown(), std::pair(true, true));
    area->Deactivate();
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_FALSE(nested->isActivated);
    area->Uncover(); // uncovered, but not wanted
    EXPECT_EQ(shown(), std::pair(false, false));
    area->Activate();
    area->FillInstantly();
    EXPECT_EQ(c.main()->ErasedFraction(), 1.0f);
    EXPECT_EQ(c.prize()->ErasedFraction(), 1.0f);
}

} // namespace
} // namespace sp
