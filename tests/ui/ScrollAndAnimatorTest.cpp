#include "platform/input/EventSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "support/Pointer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// A 400-high viewport at the canvas centre over a list of rows 100 high with 0 spacing.
struct ScrollWorld {
    TestWorld w;
    EventSystem events{w.engine};
    ScrollRect* scroll = nullptr;
    SceneObject* content = nullptr;
    Scrollbar* bar = nullptr;
    Button* rowButton = nullptr;

    explicit ScrollWorld(int rows) {
        w.engine.Build([&] {
            SceneObject* canvas = w.engine.CreateObject("Canvas");
            canvas->rect().sizeDelta = {1080, 1920};
            SceneObject* view = canvas->CreateChild("View");
            view->rect().sizeDelta = {600, 400};
            view->AddComponent<Graphic>();
            content = view->CreateChild("Content");
            content->rect().anchorMin = content->rect().anchorMax = {0.5f, 1};
            content->rect().pivot = {0.5f, 1};
            content->rect().sizeDelta = {600, 0};
            auto* layout = content->AddComponent<LayoutGroup>();
            layout->stretchChildren = true;
            layout->fitContent = true;
            for (int i = 0; i < rows; ++i) {
                SceneObject* row = content->CreateChild("Row" + std::to_string(i));
                row->rect().sizeDelta = {600, 100};
                row->AddComponent<Image>();
                if (i == 0) rowButton = row->AddComponent<Button>();
            }
            SceneObject* barObject = canvas->CreateChild("Bar");
            barObject->rect().sizeDelta = {20, 400};
            bar = barObject->AddComponent<Scrollbar>();
            scroll = view->AddComponent<ScrollRect>();
            scroll->content = content;
            scroll->verticalScrollbar = bar;
            scroll->inertia = false;
            return view;
        });
        w.Frame();
    }
    float Top() const { return scroll->ContentBounds().y + scroll->ContentBounds().height; }
    void Drag(Vec2 from, Vec2 to) {
        Pointer{events}.Drag(from, to, 10);
        w.Frame();
    }
};

TEST(ScrollRectTest, DraggingIsClampedToTheContent) {
    ScrollWorld s(10); // 1000 of content in a 400 view: 600 can scroll
    EXPECT_FLOAT_EQ(s.Top(), 200) << "starts at the top";
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1);
    s.Drag({0, 0}, {0, -300}); // pulling down at the top goes nowhere
    EXPECT_FLOAT_EQ(s.Top(), 200);
    s.Drag({0, -150}, {0, 150}); // up by 300: half way
    EXPECT_FLOAT_EQ(s.Top(), 500);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    EXPECT_NEAR(s.bar->value(), 0.5f, 1e-5) << "the scroll bar follows";
    EXPECT_NEAR(s.bar->size(), 0.4f, 1e-5);
    s.Drag({0, -180}, {0, 180}); // up by 360, but only 300 remain
    EXPECT_FLOAT_EQ(s.Top(), 800);
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 0);
}

TEST(ScrollRectTest, NormalizedPositionsAndTheScrollbarAreClamped) {
    ScrollWorld s(10);
    s.scroll->SetVerticalNormalizedPosition(-2);
    EXPECT_FLOAT_EQ(s.Top(), 800);
    s.scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(s.Top(), 200);
    s.bar->SetValue(0.25f); // the bar drives the view
    EXPECT_NEAR(s.Top(), 200 + 0.75f * 600, 1e-3);
    s.bar->SetValue(3);
    EXPECT_FLOAT_EQ(s.bar->value(), 1);
    EXPECT_NEAR(s.Top(), 200, 1e-3);
}

TEST(ScrollRectTest, SmallContentStaysAtTheTopAndShrinkingContentSettles) {
    {
        ScrollWorld s(2); // 200 of content in a 400 view
        s.Drag({0, 0}, {0, 250});
        EXPECT_FLOAT_EQ(s.Top(), 200);
    }
    ScrollWorld t(10);
    t.scroll->SetVerticalNormalizedPosition(0); // at the bottom
    for (int i = 5; i < 10; ++i)
        t.content->Find("Row" + std::to_string(i))->SetActive(false);
    t.w.Frames(2);
    EXPECT_FLOAT_EQ(t.Top(), 300) << "500 of content left: the view settles on its bottom";
}

TEST(ScrollRectTest, ADragThatScrollsIsNotAClick) {
    ScrollWorld s(10);
    int clicks = 0;
    s.rowButton->onClick.AddListener([&] { ++clicks; });
    s.Drag({0, 150}, {0, 200}); // pressed on the first row, 50 units up: past the drag threshold
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(s.rowButton->isPressed());
    EXPECT_FLOAT_EQ(s.Top(), 250);
    s.Drag({0, 180}, {0, 184}); // within the threshold: a tap on the same row
    EXPECT_EQ(clicks, 1);
}

AnimatorState State(const char* name, float length, bool loop, float from, float to, const char* next = "") {
    return {name, length, loop, 1, {{"", AnimationTrack::Property::Scale, {{0, from}, {length, to}}}}, next};
}

TEST(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedOnce) {
    TestWorld w;
    Animator* a = w.engine.Build([&] {
        auto* anim = w.engine.CreateObject("Chest")->AddComponent<Animator>();
        anim->states = {State("Closed", 1, true, 1, 1), State("Opening", 0.5f, false, 1, 2, "Open"),
                        State("Open", 1, true, 2, 2), State("Shake", 0.2f, false, 1, 1.2f, "Closed")};
        anim->transitions = {{"Closed", "Opening", "Open"}, {"", "Shake", "Shake"}};
        anim->defaultState = "Closed";
        return anim;
    });
    EXPECT_EQ(a->currentState(), "Closed");
    a->SetTrigger("Open");
    w.Frame();
    EXPECT_EQ(a->currentState(), "Opening");
    EXPECT_FALSE(a->IsTriggerSet("Open")) << "the transition used the trigger";
    w.RunFor(0.25);
    EXPECT_NEAR(a->object().rect().localScale.x, 1.5f, 0.05f) << "half way through the opening";
    w.RunFor(0.3);
    EXPECT_EQ(a->currentState(), "Open") << "a state that ends moves on by itself";
    EXPECT_FLOAT_EQ(a->object().rect().localScale.x, 2);
    a->SetTrigger("Open"); // no transition from Open on it: it waits
    w.Frames(3);
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_TRUE(a->IsTriggerSet("Open"));
    a->SetTrigger("Shake"); // from any state
    w.Frame();
    EXPECT_EQ(a->currentState(), "Shake");
    w.RunFor(0.3);
    EXPECT_EQ(a->currentState(), "Opening") << "back in Closed, the waiting trigger fires";
    a->ResetTrigger("Open");
    EXPECT_FALSE(a->Play("Missing"));
}

} // namespace
} // namespace sp::test
