#include "cards/CardExpireButton.h"
#include "cards/CardExpirePopup.h"
#include "cards/CardWorld.h"
#include "cards/CardsLeft.h"
#include "core/GlobalCallbacks.h"
#include "core/TimerUtility.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

using test::CardWorld;

// Every card of the stack sits on its spot, the top card drawn last (in front).
void ExpectLaidOut(CardWorld& w, size_t count) {
    auto& cards = w.container()->cards;
    ASSERT_EQ(cards.size(), count);
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_TRUE(cards[i]) << "card " << i;
        Vec2 at = cards[i]->rect().WorldPosition(), spot = w.StackSpot(static_cast<int>(i));
        EXPECT_NEAR(at.x, spot.x, 0.01f) << "card " << i;
        EXPECT_NEAR(at.y, spot.y, 0.01f) << "card " << i;
        if (i > 0) {
            EXPECT_LT(cards[i]->object().GetSiblingIndex(), cards[i - 1]->object().GetSiblingIndex());
        }
    }
}

TEST(CardContainerTest, AStackOfThreeShrinksAsItIsPlayed) {
    CardWorld w;
    w.record().available = 3;
    w.MainScreen();
    ExpectLaidOut(w, 3);
    EXPECT_TRUE(w.top()->isActivated());
    EXPECT_FALSE(w.container()->cards[1]->isActivated());

    int played = w.saveObject().bc.p;
    w.PlayTopCard();
    ExpectLaidOut(w, 2); // nothing is added: only two cards are left
    EXPECT_EQ(w.record().available, 2);
    EXPECT_EQ(w.record().p, played + 1);
    EXPECT_TRUE(w.top()->isActivated());
}

TEST(CardContainerTest, AStackOfTenShowsFourAndRefillsAtTheBack) {
    CardWorld w;
    ASSERT_EQ(w.record().available, 10);
    w.MainScreen();
    ExpectLaidOut(w, 4);
    for (int round = 0; round < 3; ++round) {
        BasicScratchCard* second = w.container()->cards[1].get();
        w.PlayTopCard();
        ExpectLaidOut(w, 4);
        EXPECT_EQ(w.top(), second) << "round " << round; // the next card moved to the front
        // the new card is the backmost: first child of the container, behind every other card
        EXPECT_EQ(w.container()->cards[3]->object().GetSiblingIndex(), 0);
    }
    EXPECT_EQ(w.record().available, 7);
}

TEST(CardContainerTest, APlayPaysCountsAndSavesBeforeThePopupShows) {
    CardWorld w;
    w.MainScreen();
    double before = w.coins();
    int saves = w.save->saveCounter;
    std::vector<CurrencyValue> changes;
    struct Listener {
        std::vector<CurrencyValue>* out;
        void On(CurrencyValue v) { out->push_back(v); }
    } listener{&changes};
    GlobalCallbacks::CurrencyChangedDlg.Register(&listener, &Listener::On);

    FeaturePlayedResult result = w.top()->playResult;
    ASSERT_EQ(result.rewardList.size(), 1u);
    ASSERT_FALSE(result.isFTUE);
    w.FinishTopCard();
    GlobalCallbacks::CurrencyChangedDlg.Unregister(&listener, &Listener::On);

    double won = result.rewardList[0].value;
    EXPECT_EQ(w.coins(), before + won); // granted while the popup is still up
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, won);
    EXPECT_GT(w.save->saveCounter, saves);
    EXPECT_EQ(w.record().rc[static_cast<size_t>(result.rewardIndex)], 1);
    EXPECT_EQ(w.victory()->rewards[0].value, won);
    EXPECT_EQ(w.record().unlocked, 2);
    EXPECT_EQ(w.record().unlockIndex, 1);
}

TEST(CardContainerTest, TheLastCardLeadsToThePlaceholderAndTheRefill) {
    CardWorld w;
    w.record().available = 1;
    w.MainScreen();
    NoCardsPlaceholder* placeholder = w.placeholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->visual->activeSelf());

    w.PlayTopCard();
    EXPECT_TRUE(w.container()->cards.empty());
    EXPECT_TRUE(placeholder->visual->activeSelf());
    double wait = TimeSpan::FromTicks(w.record().rf - TimerUtility::CurrentTime().ticks).TotalSeconds();
    EXPECT_GT(wait, 3599.5);
    EXPECT_LE(wait, 3600.0);
    EXPECT_EQ(placeholder->cooldownText->text, "Come back in\n1h");
    w.RunFor(65, 0.5);
    EXPECT_EQ(placeholder->cooldownText->text, "Come back in\n58m 55s");

    w.RunFor(3600 - 65 + 1, 0.5);
    EXPECT_FALSE(placeholder->visual->activeSelf());
    ExpectLaidOut(w, 4); // min(4, MaxCards)
    EXPECT_EQ(w.record().available, 10);
    EXPECT_EQ(w.record().unlocked, 1); // the regular rhythm after a refill
    EXPECT_TRUE(w.top()->isActivated());
}

TEST(CardContainerTest, AfterARestartThePlaceholderKeepsTheStoredRefillTime) {
    CardWorld w;
    w.record().available = 0;
    const int64_t refill = TimerUtility::CurrentTime().AddSeconds(100).ticks;
    w.record().rf = refill;
    w.MainScreen();
    NoCardsPlaceholder* placeholder = w.placeholder();
    EXPECT_TRUE(w.container()->cards.empty());
    EXPECT_TRUE(placeholder->visual->activeSelf());
    EXPECT_EQ(placeholder->cooldownText->text, "Come back in\n1m 40s");
    w.RunFor(30);
    EXPECT_EQ(placeholder->cooldownText->text, "Come back in\n1m 10s");
    EXPECT_EQ(w.record().rf, refill); // not reset
    w.RunFor(101, 0.5);
    EXPECT_FALSE(placeholder->visual->activeSelf());
    ExpectLaidOut(w, 4);
}

TEST(ScratchCardLockTest, OnlyTheTopCardIsLocked) {
    CardWorld w;
    w.record().unlocked = 0;
    w.MainScreen();
    ASSERT_EQ(w.container()->cards.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ScratchCardLock* lock = w.lockOf(w.container()->cards[i].get());
        EXPECT_EQ(lock->lockedElements->activeSelf(), i == 0) << "card " << i;
        EXPECT_EQ(lock->cover->interactable, i == 0) << "card " << i;
        EXPECT_FALSE(w.container()->cards[i]->isActivated()) << "card " << i;
    }
}

TEST(ScratchCardLockTest, AWatchedVideoUnlocksTheCardAndTheNextBatch) {
    CardWorld w;
    w.record().unlocked = 0;
    w.record().unlockIndex = 3; // rhythm (3, 1), (1, 4): the next batch is 1 card
    w.MainScreen();
    BasicScratchCard* card = w.top();
    ScratchCardLock* lock = w.lockOf(card);
    lock->cover->Click();
    ASSERT_TRUE(w.RunUntil([] { return AdMediation::Instance().currentView() != nullptr; }, 3));
    EXPECT_FALSE(card->isActivated()); // nothing before the video has played
    AdVideoView* view = AdMediation::Instance().currentView();
    ASSERT_TRUE(w.RunUntil([&] { return view->completed(); }, 5));
    view->closeButton->Click();
    ASSERT_TRUE(w.RunUntil([&] { return card->isActivated(); }, 3));
    EXPECT_FALSE(lock->cover->object().activeSelf());
    EXPECT_EQ(w.record().unlocked, 1);

    // the batch of one is used by this card: the next one is locked again
    w.PlayTopCard();
    EXPECT_EQ(w.record().unlocked, 0);
    EXPECT_TRUE(w.lockOf(w.top())->lockedElements->activeSelf());
}

TEST(ScratchCardLockTest, AVideoClosedEarlyLeavesTheCardLocked) {
    CardWorld w;
    w.record().unlocked = 0;
    w.MainScreen();
    BasicScratchCard* card = w.top();
    w.lockOf(card)->cover->Click();
    ASSERT_TRUE(w.RunUntil([] { return AdMediation::Instance().currentView() != nullptr; }, 3));
    AdMediation::Instance().currentView()->closeButton->Click();
    w.RunFor(3);
    EXPECT_FALSE(card->isActivated());
    EXPECT_TRUE(w.lockOf(card)->lockedElements->activeSelf());
    EXPECT_EQ(w.record().unlocked, 0);
}

TEST(ScratchCardLockTest, TheFirstTimeHintShowsOnceThenTheRegularOne) {
    CardWorld w;
    ASSERT_FALSE(w.record().hasShownTutorial);
    w.MainScreen();
    ScratchCardLock* first = w.lockOf(w.top());
    EXPECT_TRUE(first->firstTimeTutorial->activeSelf());
    EXPECT_FALSE(first->regularTutorial->activeSelf());
    EXPECT_TRUE(w.record().hasShownTutorial);
    for (int i = 0; i < 2; ++i) {
        w.PlayTopCard();
        ScratchCardLock* next = w.lockOf(w.top());
        EXPECT_FALSE(next->firstTimeTutorial->activeSelf()) << "card " << i + 2;
        EXPECT_TRUE(next->regularTutorial->activeSelf()) << "card " << i + 2;
    }
}

TEST(CardsLeftTest, ShowsTheCardsLeftEverySecond) {
    CardWorld w;
    w.MainScreen();
    Text* label = w.engine.FindObject("MainCanvas/CardsLeftPill/CardsLeft")->GetComponent<Text>();
    EXPECT_EQ(label->text, "10 cards left");
    w.PlayTopCard();
    w.RunFor(1.1);
    EXPECT_EQ(label->text, "9 cards left");
}

TEST(CardExpirePopupTest, TheCountdownToMidnight) {
    struct Case {
        DateTime now;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::FromParts(2026, 3, 10, 23, 59, 30), "Your cards will expire in\n30s."},
        {DateTime::FromParts(2026, 3, 10, 22, 0, 0), "Your cards will expire in\n2h 0m 0s."},
        {DateTime::FromParts(2026, 3, 10, 18, 59, 48), "Your cards will expire in\n5h 0m 12s."},
        {DateTime::FromParts(2026, 3, 10, 23, 0, 1), "Your cards will expire in\n59m 59s."},
        {DateTime::FromParts(2026, 3, 10, 23, 59, 1), "Your cards will expire in\n59s."},
        {DateTime::FromParts(2026, 3, 10, 0, 0, 0), "Your cards will expire in\n24h 0m 0s."},
        {DateTime::FromParts(2026, 3, 10, 23, 59, 59, 500), "Your cards will expire in\n0s."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardExpirePopup::ExpiryText(c.now), c.text) << c.now.ToIso8601();
}

TEST(CardExpirePopupTest, TheButtonOpensItAndItCountsDownUntilOk) {
    CardWorld w;
    w.MainScreen();
    w.SetDeviceTime(DateTime::FromParts(2026, 3, 10, 23, 59, 30));
    auto* button = w.engine.FindObject("MainCanvas/CardExpireButton")->GetComponent<Button>();
    button->Click();
    w.Frame();
    CardExpirePopup* popup = nullptr;
    for (auto& p : w.popups()->activePopups)
        if (auto* e = dynamic_cast<CardExpirePopup*>(p.get())) popup = e;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->text, "Your cards will expire in\n30s.");
    w.RunFor(5.05);
    EXPECT_EQ(popup->description->text, "Your cards will expire in\n24s.");
    Ref<CardExpirePopup> ref(popup);
    popup->okAction->Click();
    w.RunFor(1);
    EXPECT_FALSE(ref); // closed and gone
    EXPECT_TRUE(w.popups()->activePopups.empty());
}

} // namespace
} // namespace sp
