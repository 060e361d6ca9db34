#include "core/GlobalCallbacks.h"
#include "popups/PopupWorld.h"
#include "ui/GenericPopupBehavior.h"
#include "ui/SimplePopupBehaviour.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// Records the cover events popups raise.
struct CoverRecorder {
    std::vector<bool> events;
    CoverRecorder() { GlobalCallbacks::CoverScratchAreaDlg.Register(this, &CoverRecorder::On); }
    ~CoverRecorder() { GlobalCallbacks::CoverScratchAreaDlg.Unregister(this, &CoverRecorder::On); }
    void On(bool covered) { events.push_back(covered); }
};

TEST(PopupStacking, LaterPopupsDrawAboveAndEachClosesOnItsOwn) {
    PopupWorld w;
    SimplePopupBehaviour* first = w.factory->ShowSimplePopup("", "first");
    SimplePopupBehaviour* second = w.factory->ShowSimplePopup("", "second");
    ASSERT_TRUE(first && second);
    Ref<SimplePopupBehaviour> gone = second;
    EXPECT_EQ(first->description->text, "first");
    EXPECT_GT(second->object().GetSiblingIndex(), first->object().GetSiblingIndex())
        << "the second is on top";
    EXPECT_EQ(w.factory->activePopups.size(), 2u);

    w.RunFor(0.8);
    w.Tap(second->okAction.get());
    EXPECT_TRUE(second->isClosing());
    EXPECT_TRUE(w.IsOpen(second)) << "a closing popup stays listed until its hide animation ends";
    w.RunFor(0.1);
    EXPECT_FALSE(gone) << "a copied popup is destroyed after closing";
    EXPECT_FALSE(w.IsOpen(second));
    EXPECT_TRUE(w.IsOpen(first));
    EXPECT_TRUE(first->object().activeInHierarchy());
    EXPECT_FALSE(first->isClosing());
}

TEST(PopupStacking, CloseActivePopupsKeepsTheCallersPopup) {
    PopupWorld w;
    SimplePopupBehaviour* a = w.factory->ShowSimplePopup("", "a");
    GenericPopupBehavior* caller = w.factory->ShowGenericPopup("", "caller", [] {});
    SimplePopupBehaviour* c = w.factory->ShowSimplePopup("", "c");
    w.RunFor(0.5);
    // called from inside the caller's popup (one of its buttons)
    w.factory->CloseActivePopups(&caller->yesAction->object());
    ASSERT_EQ(w.factory->activePopups.size(), 1u) << "the closed ones leave the list at once";
    EXPECT_EQ(w.factory->activePopups[0].get(), caller);
    EXPECT_TRUE(a->isClosing());
    EXPECT_TRUE(c->isClosing());
    EXPECT_FALSE(caller->isClosing());
    Ref<SimplePopupBehaviour> ra = a, rc = c;
    w.RunFor(0.2);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(w.IsOpen(caller));
    // the caller can close itself afterwards
    w.factory->ClosePopup(&caller->description->object());
    w.RunFor(0.2);
    EXPECT_TRUE(w.factory->activePopups.empty());
    w.factory->ClosePopup(nullptr); // nothing to close: nothing happens
}

TEST(PopupStacking, APopupDestroyedWhileOpenLeavesTheList) {
    PopupWorld w;
    SimplePopupBehaviour* p = w.factory->ShowSimplePopup("", "x");
    w.factory->ShowSimplePopup("", "y");
    Component::Destroy(&p->object()); // as a scene change would
    w.Frame();
    EXPECT_EQ(w.factory->activePopups.size(), 1u);
}

TEST(PopupButtons, DelayedButtonsIgnoreTapsForTheFirstSevenTenths) {
    PopupWorld w;
    int yes = 0, no = 0;
    GenericPopupBehavior* p = w.factory->ShowGenericPopup(
        "", "?", [&] { ++yes; }, [&] { ++no; });
    ASSERT_TRUE(p);
    w.RunFor(0.65);
    w.Tap(p->yesAction.get());
    w.Tap(p->noAction.get());
    EXPECT_EQ(yes + no, 0) << "taps before 0.7 s do nothing";
    EXPECT_FALSE(p->isClosing());
    w.RunFor(0.07);
    w.Tap(p->yesAction.get());
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(p->isClosing());
    w.Tap(p->noAction.get()); // the listeners were removed when it closed
    EXPECT_EQ(no, 0);
}

TEST(PopupButtons, TheCloseButtonRunsTheDismissActionThenCloses) {
    PopupWorld w;
    std::vector<std::string> order;
    GenericPopupBehavior* p = w.factory->ShowGenericPopup(
        "", "?", [&] { order.push_back("yes"); }, [&] { order.push_back("no"); });
    w.RunFor(0.4);
    ASSERT_TRUE(p->closeButton);
    EXPECT_FLOAT_EQ(p->closeButton->rect().localScale.x, 1.0f) << "the close button has popped in";
    w.Tap(p->closeButton.get());
    EXPECT_EQ(order, (std::vector<std::string>{"no"}));
    EXPECT_TRUE(p->isClosing());
}

TEST(PopupOverlay, ATapOnTheOverlayDismissesThenCloses) {
    PopupWorld w;
    std::vector<std::string> order;
    SimplePopupBehaviour* p = w.factory->ShowSimplePopup("", "x", [&] { order.push_back("dismiss"); });
    p->overlayDismissesPopUp = true; // read when the overlay is wired, at the end of the first frame
    w.Frame();
    Button* overlay = p->overlay.get();
    EXPECT_NEAR(overlay->rect().sizeDelta.x, 1.1f * Screen::width() / Canvas::ScaleFactor(), 0.01f);
    EXPECT_NEAR(overlay->rect().sizeDelta.y, 1.1f * Screen::height() / Canvas::ScaleFactor(), 0.01f);
    w.RunFor(0.3);
    w.Tap(Vec2{0, 900}); // above the panel: the overlay
    EXPECT_EQ(order, (std::vector<std::string>{"dismiss"}));
    EXPECT_TRUE(p->isClosing());

    // without the flag the overlay only swallows taps
    SimplePopupBehaviour* q = w.factory->ShowSimplePopup("", "y");
    w.RunFor(0.4);
    w.Tap(Vec2{0, 900});
    EXPECT_FALSE(q->isClosing());
}

TEST(PopupCover, TheScratchAreaIsUncoveredOnlyAfterTheHideAnimation) {
    PopupWorld w;
    CoverRecorder cover;
    SimplePopupBehaviour* p = w.factory->ShowSimplePopup("", "x");
    ASSERT_TRUE(p->coversScratchArea);
    EXPECT_EQ(cover.events, (std::vector<bool>{true}));
    w.RunFor(0.8);
    p->DisableObject();
    p->DisableObject(); // a second close of a closing popup does nothing
    EXPECT_EQ(cover.events, (std::vector<bool>{true})) << "still covered while it shrinks";
    w.RunFor(0.03);
    EXPECT_EQ(cover.events.size(), 1u);
    w.RunFor(0.05);
    EXPECT_EQ(cover.events, (std::vector<bool>{true, false}));
}

TEST(PopupAnimation, ThePanelGrowsAlongTheCurveByItsAnimationType) {
    struct Case {
        AnimationType type;
        Vec2 pivot;
        bool scalesX, scalesY;
    };
    const Case cases[] = {
        {AnimationType::Symmetrical, {0.5f, 0.5f}, true, true},
        {AnimationType::LeftRight, {0, 0.5f}, true, false},
        {AnimationType::RightLeft, {1, 0.5f}, true, false},
        {AnimationType::BottomTop, {0.5f, 0}, false, true},
        {AnimationType::TopBottom, {0.5f, 1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PopupWorld w;
        w.factory->SimplePopupRef = [&c](SceneObject* parent) {
            SceneObject* made = scenes::BuildSimplePopup(parent);
            made->GetComponent<BasePopup>()->animationType = c.type;
            return made;
        };
        SimplePopupBehaviour* p = w.factory->ShowSimplePopup("", "x");
        SceneObject* panel = p->mainPanel.get();
        AnimationCurve curve = AnimationCurveHolder::GetCurve(CurveTemplates::PopupAnimation);
        EXPECT_EQ(panel->rect().pivot.x, c.pivot.x);
        EXPECT_EQ(panel->rect().pivot.y, c.pivot.y);
        w.Frames(9); // 0.15 s of the 0.3 s opening
        float mid = curve.Evaluate(9 / 60.0f / 0.3f);
        EXPECT_NEAR(panel->rect().localScale.x, c.scalesX ? mid : 1.0f, 0.02f);
        EXPECT_NEAR(panel->rect().localScale.y, c.scalesY ? mid : 1.0f, 0.02f);
        w.RunFor(0.3);
        EXPECT_FLOAT_EQ(panel->rect().localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(panel->rect().localScale.y, 1.0f);
    }
}

TEST(PopupTemplates, AMissingTemplateIsReportedAndNothingElseHappens) {
    PopupWorld w;
    CoverRecorder cover;
    EXPECT_EQ(w.factory->ShowMissionPopup([] { FAIL() << "nothing is called"; }), nullptr);
    EXPECT_EQ(w.factory->ShowDailyRewardsPopup(), nullptr);
    EXPECT_EQ(w.factory->ShowFeatureUnlockedPopup(FeatureEnum::Missions), nullptr);
    EXPECT_EQ(w.factory->ShowOptionsMenu(), nullptr);
    w.factory->ShowMissionHint(true, 0.5f);
    EXPECT_TRUE(cover.events.empty()) << "no cover is raised for a popup that does not open";
    EXPECT_TRUE(w.factory->activePopups.empty());
    EXPECT_EQ(w.log.Texts(LogLevel::Error), (std::vector<std::string>{
                                                "Popup template MissionPopupRef is not set",
                                                "Popup template DailyRewardsRef is not set",
                                                "Popup template MissionUnlockedRef is not set",
                                                "Popup template OptionsMenuRef is not set",
                                                "Popup template MissionHintRef is not set",
                                            }));
    EXPECT_EQ(w.factory->ShowCheatsSubmenu(), nullptr);
}

TEST(PopupTemplates, AFeaturePopupWithItsTemplateCoversTheCardsAndOpens) {
    PopupWorld w;
    CoverRecorder cover;
    int closed = 0;
    w.factory->MissionPopupRef = scenes::BuildGenericPopup; // any popup stands in for the mission list
    BasePopup* p = w.factory->ShowMissionPopup([&] { ++closed; });
    ASSERT_TRUE(p);
    EXPECT_EQ(cover.events.front(), true);
    EXPECT_TRUE(w.IsOpen(p));
    w.RunFor(0.5);
    w.Tap(p->closeButton.get());
    EXPECT_EQ(closed, 1) << "the close action is the dismiss action";
}

TEST(PopupTemplates, AFeaturePopupCoversOnceAndUncoversAfterClosingWhateverItsTemplateSays) {
    PopupWorld w;
    CoverRecorder cover;
    w.factory->DailyRewardsRef = scenes::BuildDevelopPopup; // a template that does not cover by itself
    BasePopup* p = w.factory->ShowDailyRewardsPopup();
    ASSERT_TRUE(p);
    EXPECT_EQ(cover.events, (std::vector<bool>{true}));
    w.RunFor(0.5);
    p->DisableObject();
    w.RunFor(0.2);
    EXPECT_EQ(cover.events, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace sp::test
