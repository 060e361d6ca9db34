#include "core/SplashScreen.h"
#include "core/FatalError.h"
#include "core/RuntimeSceneManager.h"
#include "core/TimerUtility.h"
#include "effects/AnimationCurveHolder.h"
#include "tests/core/BootWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sp::test {
namespace {

SplashScreen* Splash(TestWorld& w) {
    SceneObject* canvas = w.engine.FindObject("SplashCanvas");
    return canvas ? canvas->GetComponent<SplashScreen>() : nullptr;
}

// Runs frames until the main menu is loaded; records every progress value the bar aims at.
struct BootRun {
    std::vector<float> targets;
    double firstFrame = -1;
    double pushed = -1;

    void Run(BootWorld& w, double frameSeconds) {
        int id = w.engine.AddSceneChangedListener([&](int, int now) {
            if (now == 1) pushed = w.engine.time().time;
        });
        SplashScreen* splash = Splash(w);
        ASSERT_NE(splash, nullptr);
        w.Frame(frameSeconds);
        firstFrame = w.engine.time().time; // the splash screen's first frame
        float last = 0;
        ASSERT_TRUE(w.RunUntil(
            [&] {
                if (splash->progress() != last) targets.push_back(last = splash->progress());
                return pushed >= 0;
            },
            30, frameSeconds));
        w.engine.RemoveSceneChangedListener(id);
    }
};

TEST(SplashScreen, AdvancesInSevenSinglePrecisionStepsAndPushesTheMainMenuAfterSevenWaits) {
    for (double frame : {1.0 / 60, 1.0 / 30, 0.1, 0.29}) {
        BootWorld w;
        w.FinishTables();
        w.LoadSave();
        BootRun run;
        run.Run(w, frame);
        std::vector<float> expected;
        float sum = 0;
        for (int i = 0; i < 7; ++i)
            expected.push_back(sum += SplashScreen::step);
        EXPECT_EQ(run.targets, expected) << "frames of " << frame << " s";
        EXPECT_EQ(run.targets.back(), 1.0f);
        EXPECT_GE(run.pushed - run.firstFrame, 2.1) << "frames of " << frame << " s";
        EXPECT_LT(run.pushed - run.firstFrame, 2.1 + 8 * frame) << "frames of " << frame << " s";
        EXPECT_EQ(RuntimeSceneManager::instance()->sceneStack,
                  (std::vector<SceneIndex>{SceneIndex::Preloader, SceneIndex::MainMenu}));
        EXPECT_EQ(w.engine.activeSceneName(), "MainScreen");
    }
}

TEST(SplashScreen, LogsEveryBootStepThenFadesOutAndSwitchesItselfOff) {
    BootWorld w;
    w.FinishTables();
    w.LoadSave();
    BootRun run;
    run.Run(w, 1.0 / 60);
    SplashScreen* splash = Splash(w);
    ASSERT_NE(splash, nullptr); // the splash canvas plays its fade over the main menu
    w.RunFor(SplashScreen::stepTime + 0.05);
    EXPECT_FALSE(splash->object().activeSelf());
    EXPECT_EQ(splash->stepReached(), 15);
    for (Graphic* g : splash->object().GetComponentsInChildren<Graphic>(true))
        EXPECT_EQ(g->color.a, 0) << g->object().name;
    std::vector<std::string> steps;
    for (const auto& text : w.log.Texts(LogLevel::Info))
        if (text.starts_with("Boot step ")) steps.push_back(text.substr(0, text.find(" at ")));
    EXPECT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps.front(), "Boot step 1");
    EXPECT_EQ(steps.back(), "Boot step 15");
    EXPECT_TRUE(w.log.Contains("fading out, pushing scene 1 (MainScreen)"));
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

TEST(SplashScreen, RestsAtTwoSeventhsWhileTheSaveIsMissing) {
    BootWorld w;
    w.FinishTables();
    w.RunFor(10);
    SplashScreen* splash = Splash(w);
    float twoSevenths = SplashScreen::step + SplashScreen::step;
    EXPECT_EQ(splash->progress(), twoSevenths);
    EXPECT_EQ(splash->stepReached(), 5);
    // The fill animation stops where its last frame left it, short of the target.
    float fill = splash->fillProgress->fillAmount;
    EXPECT_GT(fill, SplashScreen::step);
    EXPECT_LE(fill, twoSevenths);
    EXPECT_EQ(w.engine.activeSceneIndex(), 0);

    w.LoadSave();
    EXPECT_TRUE(w.RunUntil([&] { return w.engine.activeSceneIndex() == 1; }, 5));
}

TEST(SplashScreen, WaitsAtTheFirstStepUntilTheTablesAreLoaded) {
    BootWorld w;
    w.LoadSave();
    w.RunFor(10);
    EXPECT_EQ(Splash(w)->progress(), SplashScreen::step);
    EXPECT_EQ(Splash(w)->stepReached(), 3);
    EXPECT_TRUE(w.log.Contains("Boot step 3 at 0.333 s: waiting for the configuration tables"));
}

TEST(SplashScreen, AFatalErrorStopsTheBootWithItsReasonAndTheNextWorldStartsClean) {
    {
        BootWorld w;
        w.RunFor(1);
        FatalError::Raise("table Data/Items is broken");
        w.Frame();
        w.FinishTables(); // too late: the boot has stopped
        w.RunFor(3);
        EXPECT_EQ(Splash(w)->stepReached(), 3);
        EXPECT_EQ(Splash(w)->statusText->text, "table Data/Items is broken");
        EXPECT_TRUE(w.log.Has(LogLevel::Error, "Boot stopped at step 3: table Data/Items is broken"));
    }
    BootWorld w;
    EXPECT_FALSE(FatalError::Raised());
    w.FinishTables();
    w.RunFor(3);
    EXPECT_EQ(Splash(w)->stepReached(), 5);
}

TEST(PreloaderScene, CreatesTheManagersTheBootUsesAndTheSharedCurves) {
    BootWorld w;
    EXPECT_TRUE(RuntimeSceneManager::exists());
    EXPECT_TRUE(CsvLoadingManager::exists());
    EXPECT_NE(SaveManager::instanceOrNull(), nullptr);
    EXPECT_TRUE(AnimationCurveHolder::exists());
    AnimationCurveHolder::GetCurve(CurveTemplates::SlightBounce);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace sp::test
