#include "core/AppSingleton.h"
#include "core/PersistentComponent.h"
#include "core/SceneSingleton.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

int managerCreations = 0;
int helperCreations = 0;

class Manager : public AppSingleton<Manager> {
protected:
    void OnCreated() override { ++managerCreations; }
};
// Another component on the manager's object: it goes with a removed copy.
class Helper : public Component {
protected:
    void OnCreated() override { ++helperCreations; }
};
class Local : public SceneSingleton<Local> {
public:
    int created = 0;

protected:
    void OnCreated() override { ++created; }
};
class Keeper : public PersistentComponent {
public:
    int created = 0;

protected:
    void OnCreated() override { ++created; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        managerCreations = helperCreations = 0;
        // Scene 1 carries a copy of the manager, as the main menu may.
        w.engine.AddScene({1, "MainScreen", [](Engine& e) {
                               SceneObject* o = e.CreateObject("Manager");
                               o->AddComponent<Manager>();
                               o->AddComponent<Helper>();
                               e.CreateObject("Local")->AddComponent<Local>();
                               e.CreateObject("Keeper")->AddComponent<Keeper>();
                           }});
        w.engine.AddScene({2, "GamePlay", [](Engine& e) { e.CreateObject("Empty"); }});
    }
    TestWorld w;
};

TEST_F(SingletonTest, ACopyInASceneLoadedAgainRemovesItsWholeObjectWithoutOnCreated) {
    w.engine.LoadSceneNow(1);
    Manager* first = Manager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(managerCreations, 1);
    EXPECT_EQ(helperCreations, 1);

    w.engine.LoadSceneNow(1);
    EXPECT_EQ(managerCreations, 1); // the copy's OnCreated never ran
    EXPECT_EQ(helperCreations, 1);  // nor did anything else on its object
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_TRUE(w.log.Contains("Duplicate sp::test::(anonymous namespace)::Manager on 'Manager' removed"));
    w.Frame(); // the copy goes at the end of the frame
    int managers = 0;
    for (SceneObject* root : w.engine.RootObjects())
        managers += root->GetComponent<Manager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_TRUE(first->object().survivesSceneLoads());
}

TEST_F(SingletonTest, ExistsTurnsFalseOnceTheInstanceIsDestroyed) {
    EXPECT_FALSE(Manager::exists());
    EXPECT_EQ(Manager::instance(), nullptr);
    EXPECT_EQ(w.log.Texts(LogLevel::Error), std::vector<std::string>{"spawn instance first"});
    EXPECT_EQ(Manager::instanceOrNull(), nullptr);
    EXPECT_EQ(w.log.Count(LogLevel::Error), 1); // instanceOrNull is quiet

    w.engine.LoadSceneNow(1);
    ASSERT_TRUE(Manager::exists());
    Component::Destroy(&Manager::instance()->object());
    w.Frame();
    EXPECT_FALSE(Manager::exists());
    // A new one may take its place.
    w.engine.LoadSceneNow(1);
    EXPECT_TRUE(Manager::exists());
    EXPECT_EQ(managerCreations, 2);
}

TEST_F(SingletonTest, SpawnInstanceNamesTheObjectAfterTheTypeAndRefusesASecond) {
    Manager* spawned = Manager::SpawnInstance();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->object().name, "sp::test::(anonymous namespace)::Manager");
    EXPECT_EQ(Manager::instance(), spawned);
    EXPECT_EQ(managerCreations, 1);
    EXPECT_EQ(Manager::SpawnInstance(), nullptr);
    EXPECT_TRUE(
        w.log.Has(LogLevel::Error, "Instance already spawned for sp::test::(anonymous namespace)::Manager"));
    EXPECT_EQ(w.engine.RootObjects().size(), 1u);
}

TEST_F(SingletonTest, TheNewestSceneSingletonWinsAndDoesNotSurviveALoad) {
    EXPECT_EQ(Local::instance(), nullptr);
    EXPECT_TRUE(w.log.Has(LogLevel::Error, "instance doesn't exiist"));
    w.engine.LoadSceneNow(1);
    Local* first = Local::instance();
    Local* second = w.Spawn<Local>("Local2");
    EXPECT_EQ(Local::instance(), second);
    EXPECT_EQ(second->created, 1);
    w.Frame();
    EXPECT_EQ(w.engine.FindObject("Local"), nullptr); // the older one's object went
    (void)first;
    w.engine.LoadSceneNow(2);
    EXPECT_FALSE(Local::exists());
}

TEST_F(SingletonTest, PersistentComponentsSurviveLoadsWithoutAUniquenessRule) {
    w.engine.LoadSceneNow(1);
    w.engine.LoadSceneNow(2);
    w.engine.LoadSceneNow(1);
    int keepers = 0;
    for (SceneObject* root : w.engine.RootObjects())
        if (Keeper* k = root->GetComponent<Keeper>()) {
            ++keepers;
            EXPECT_EQ(k->created, 1);
        }
    EXPECT_EQ(keepers, 2);
    EXPECT_EQ(w.engine.FindObject("Empty"), nullptr);
}

} // namespace
} // namespace sp::test
