#include "core/GlobalCallbacks.h"
#include "core/Invariant.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdVideoView.h"
#include "platform/ui/Text.h"
#include "popups/PopupWorld.h"
#include "sound/SoundManager.h"
#include "ui/BlockingPopupBehaviour.h"
#include "ui/VictoryPopupDoubleBehaviour.h"
#include "ui/WaitTimerPopupBehavior.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

struct Counter {
    int progress = 0;
    std::vector<CurrencyValue> changes;
    Counter() {
        GlobalCallbacks::FeatureProgressDlg.Register(this, &Counter::OnProgress);
        GlobalCallbacks::CurrencyChangedDlg.Register(this, &Counter::OnChange);
    }
    ~Counter() {
        GlobalCallbacks::FeatureProgressDlg.Unregister(this, &Counter::OnProgress);
        GlobalCallbacks::CurrencyChangedDlg.Unregister(this, &Counter::OnChange);
    }
    void OnProgress() { ++progress; }
    void OnChange(CurrencyValue v) { changes.push_back(v); }
};

// The coin figure of a reward text such as "<sprite index=1>7500 ".
long long CoinFigure(const std::string& text) {
    std::string digits;
    for (size_t i = text.find('>') + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
         ++i)
        digits += text[i];
    return digits.empty() ? -1 : *Invariant::ParseLong(digits);
}

TEST(VictoryPopup, TheCoinsCountUpToTheWonAmount) {
    PopupWorld w;
    VictoryPopupBehaviour* p = w.factory->ShowVictoryPopup(CurrencyValue(Currency::Coin, 7500));
    ASSERT_TRUE(p);
    std::vector<long long> shown{CoinFigure(p->rewardText->text)};
    for (int i = 0; i < 70; ++i) {
        w.Frame();
        shown.push_back(CoinFigure(p->rewardText->text));
    }
    EXPECT_EQ(shown.front(), 0);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    std::set<long long> distinct(shown.begin(), shown.end());
    EXPECT_GT(distinct.size(), 30u) << "through many figures in between";
    EXPECT_LT(shown[30], 7500);
    EXPECT_EQ(p->rewardText->text, "<sprite index=1>7500 ") << "ends on the list's own text";
    EXPECT_EQ(p->rewards, (std::vector<CurrencyValue>{{Currency::Coin, 7500}}));
}

TEST(VictoryPopup, OkWithoutAnActionClosesRaisesProgressAndIsReused) {
    PopupWorld w;
    Counter counter;
    VictoryPopupBehaviour* p = w.factory->ShowVictoryPopup({{Currency::Coin, 100}});
    EXPECT_EQ(p, w.factory->VictoryPopupRef.get()) << "the single victory popup is shown again";
    w.RunFor(0.8);
    w.Tap(p->okAction.get());
    EXPECT_EQ(counter.progress, 1);
    w.RunFor(0.2);
    EXPECT_FALSE(p->object().activeSelf()) << "hidden, not destroyed";
    EXPECT_TRUE(w.factory->activePopups.empty());

    int ok = 0;
    ASSERT_EQ(w.factory->ShowVictoryPopup({{Currency::Coin, 200}}, [&] { ++ok; }), p);
    EXPECT_EQ(p->object().GetSiblingIndex(), static_cast<int>(p->object().parent()->childCount()) - 1);
    w.RunFor(0.5);
    w.Tap(p->okAction.get());
    EXPECT_EQ(ok, 0) << "the OK button waits 0.7 s on every opening";
    w.RunFor(0.3);
    w.Tap(p->okAction.get());
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(counter.progress, 2) << "the first opening's listeners are gone";
}

TEST(VictoryPopup, ACardRewardShowsTheEmptySlotAndKeepsTheStoredRewards) {
    PopupWorld w;
    VictoryPopupBehaviour* p = w.factory->ShowVictoryPopup({{Currency::Coin, 100}});
    p->DisableObject();
    w.RunFor(0.2);
    w.factory->ShowVictoryPopup({{Currency::Card, 1}});
    w.RunFor(1.5);
    EXPECT_EQ(p->rewardText->text, VictoryPopupBehaviour::EmptySlotText);
    EXPECT_EQ(p->rewards, (std::vector<CurrencyValue>{{Currency::Coin, 100}}));
}

TEST(VictoryPopup, PlaysTheVictoryChimeAndSixteenRisingCoinTicks) {
    PopupWorld w;
    auto clip = [](const char* name) {
        return std::make_shared<AudioClip>(name, std::vector<float>(100, 0.1f), 1000);
    };
    SoundManager* sound = w.engine.Build([&] {
        auto* m = w.engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
        m->soundsData.list = {{SoundType::Victory, clip("victory")}, {SoundType::Coins, clip("coins")}};
        return m;
    });
    w.Frame();
    w.factory->ShowVictoryPopup({{Currency::Coin, 100}});
    AudioSource* chime = sound->audioSourceSFXs[1].get();
    EXPECT_EQ(chime->clip->name(), "victory");
    EXPECT_FLOAT_EQ(chime->pitch, 1.6f);
    EXPECT_FLOAT_EQ(chime->volume, 0.3f * 0.7f);
    EXPECT_EQ(sound->audioSourceSFXs[2]->clip->name(), "coins") << "the first tick at once";
    w.RunFor(0.5);
    EXPECT_FALSE(sound->audioSourceSFXs[9]->clip) << "ticks come 0.09 s apart";
    w.RunFor(1.5);
    for (int i = 0; i < 16; ++i) {
        AudioSource* tick = sound->audioSourceSFXs[2 + i].get();
        ASSERT_TRUE(tick->clip);
        EXPECT_EQ(tick->clip->name(), "coins");
        EXPECT_NEAR(tick->pitch, 1.0f + 0.05f * i, 1e-4);
        EXPECT_NEAR(tick->volume, (0.25f - 0.01f * i) * 0.7f, 1e-4);
    }
    EXPECT_FALSE(sound->audioSourceSFXs[18]->clip) << "sixteen ticks, no more";
}

// The doubling popup over coins already paid once.
struct DoubleWorld : PopupWorld {
    Counter counter;
    VictoryPopupDoubleBehaviour* popup = nullptr;
    DoubleWorld() {
        inventory->AddAmount(Currency::Coin, 5000);
        popup = factory->ShowDoubleVictoryPopup({{Currency::Coin, 5000}, {Currency::SuitcaseKey, 1}});
        RunFor(0.8);
    }
    Button* DoubleButton() { return popup->mainPanel->Find("DoubleButton")->GetComponent<Button>(); }
    AdVideoView* Video() { return AdMediation::Instance().currentView(); }
    double Coins() { return inventory->GetAmount(Currency::Coin); }
};

TEST(DoubleVictoryPopup, AWatchedVideoPaysTheListOnceMore) {
    DoubleWorld w;
    int saves = w.save->saveCounter;
    w.Tap(w.DoubleButton());
    w.popup->DoubleIt(); // a second tap in the same frame asks for no second video
    EXPECT_TRUE(w.popup->isClosing());
    ASSERT_TRUE(w.Video());
    EXPECT_FALSE(w.log.Contains("Rewarded Ad is in playState"));
    w.RunFor(5.2);
    ASSERT_TRUE(w.Video()->completed());
    EXPECT_EQ(w.Coins(), 10000) << "paid when the video has earned its reward";
    w.Tap(w.Video()->closeButton.get());
    w.RunFor(1.0);
    EXPECT_EQ(w.Coins(), 10000) << "paid once, not again on closing";
    EXPECT_EQ(w.inventory->GetAmount(Currency::SuitcaseKey), 1);
    EXPECT_EQ(w.counter.changes,
              (std::vector<CurrencyValue>{{Currency::Coin, 5000}, {Currency::SuitcaseKey, 1}}));
    EXPECT_GT(w.save->saveCounter, saves);
    VictoryPopupBehaviour* another = w.factory->VictoryAnotherPopupRef.get();
    EXPECT_TRUE(another->object().activeSelf()) << "the doubled list is shown in the second victory popup";
    EXPECT_EQ(another->rewards,
              (std::vector<CurrencyValue>{{Currency::Coin, 5000}, {Currency::SuitcaseKey, 1}}));
    EXPECT_FALSE(w.popup->object().activeSelf());
}

TEST(DoubleVictoryPopup, AVideoClosedEarlyPaysNothingMore) {
    DoubleWorld w;
    w.Tap(w.DoubleButton());
    w.RunFor(2.0);
    ASSERT_TRUE(w.Video());
    w.Tap(w.Video()->closeButton.get());
    w.RunFor(6.0);
    EXPECT_EQ(w.Coins(), 5000);
    EXPECT_TRUE(w.counter.changes.empty());
    EXPECT_FALSE(w.factory->VictoryAnotherPopupRef->object().activeSelf());
    EXPECT_TRUE(w.factory->activePopups.empty()) << "the wait popup closed with the video";
}

TEST(WaitTimerPopup, CountsDownOnceASecondAndClosesWhenTheTimeHasPassed) {
    PopupWorld w;
    WaitTimerPopupBehavior* p =
        w.factory->ShowWaitTimerPopup(TimerUtility::CurrentTime() + TimeSpan::FromSeconds(3));
    ASSERT_TRUE(p);
    Ref<WaitTimerPopupBehavior> alive = p;
    std::vector<std::string> texts;
    for (int i = 0; i < 6 * 60 && alive; ++i) {
        w.Frame();
        if (alive && !alive->isClosing() && !alive->description->text.empty() &&
            (texts.empty() || texts.back() != alive->description->text))
            texts.push_back(alive->description->text);
    }
    auto text = [](const char* t) {
        return "Please wait <color=yellow>" + std::string(t) + "</color> to get another pack.";
    };
    EXPECT_EQ(texts, (std::vector<std::string>{text("3s"), text("2s"), text("1s"), text("0s")}));
    EXPECT_FALSE(alive) << "closed at the tick after 0s";
}

} // namespace
} // namespace sp::test
