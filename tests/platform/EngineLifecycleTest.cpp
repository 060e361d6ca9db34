#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

// Records every hook it receives into a shared journal as "name:hook".
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* journal, std::string tag = "p")
        : journal_(journal), tag_(std::move(tag)) {}
    int value = 0; // set by builders; must be in place when OnCreated runs
    int valueSeenOnCreated = -1;

protected:
    void OnCreated() override {
        valueSeenOnCreated = value;
        Note("created");
    }
    void OnFirstFrame() override { Note("first"); }
    void OnShown() override { Note("shown"); }
    void OnHidden() override { Note("hidden"); }
    void OnPause(bool p) override { Note(p ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

TEST(EngineLifecycle, BuiltObjectsAreCreatedAfterTheBuildWithTheirValuesSet) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    Probe* probe = w.engine.Build([&] {
        auto* p = w.engine.CreateObject("A")->AddComponent<Probe>(&j);
        EXPECT_TRUE(j.empty()) << "no hook may run while the builder is still setting values";
        p->value = 7;
        return p;
    });
    EXPECT_EQ(probe->valueSeenOnCreated, 7);
    EXPECT_EQ(j, (Journal{"p:created", "p:shown"}));
    w.Frame();
    w.Frame();
    EXPECT_EQ(j, (Journal{"p:created", "p:shown", "p:first"}));
}

TEST(EngineLifecycle, InactiveObjectsAreCreatedOnFirstActivation) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    SceneObject* parent = nullptr;
    w.engine.Build([&] {
        parent = w.engine.CreateObject("Parent");
        parent->SetActive(false);
        parent->CreateChild("Child")->AddComponent<Probe>(&j);
    });
    w.Frame();
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p:created", "p:shown"}));
    parent->SetActive(false);
    parent->SetActive(true);
    w.Frame();
    EXPECT_EQ(j, (Journal{"p:created", "p:shown", "p:hidden", "p:shown", "p:first"}));
}

TEST(EngineLifecycle, DisablingAComponentHidesItWithoutTouchingTheObject) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    Probe* p = w.Spawn<Probe>("A", &j);
    p->SetEnabled(false);
    EXPECT_TRUE(p->object().activeSelf());
    p->SetEnabled(true);
    EXPECT_EQ(j, (Journal{"p:created", "p:shown", "p:hidden", "p:shown"}));
}

TEST(EngineLifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    Probe* p = w.Spawn<Probe>("A", &j);
    Ref<Probe> ref(p);
    Component::Destroy(&p->object());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(p->isPendingDestroy());
    w.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"p:created", "p:shown", "p:hidden", "p:destroyed"}));
    EXPECT_EQ(w.engine.FindObject("A"), nullptr);
}

TEST(EngineLifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    Probe* p = w.Spawn<Probe>("A", &j);
    SceneObject* object = &p->object();
    Component::Destroy(p);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr) << "a component being destroyed is no longer found";
    w.Frame();
    EXPECT_EQ(w.engine.FindObject("A"), object);
    EXPECT_TRUE(object->components().empty());
}

TEST(EngineLifecycle, PauseAndQuitReachEveryActiveComponent) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    w.Spawn<Probe>("A", &j, "a");
    SceneObject* b = w.engine.Build([&] {
        auto* o = w.engine.CreateObject("B");
        o->AddComponent<Probe>(&j, "b");
        return o;
    });
    b->SetActive(false);
    j.clear();
    w.engine.SetPaused(true);
    w.engine.SetPaused(true); // no second notice
    w.engine.SetPaused(false);
    EXPECT_EQ(j, (Journal{"a:pause", "a:resume"}));
    j.clear();
    w.engine.Quit(3);
    w.Frame();
    EXPECT_TRUE(w.engine.hasQuit());
    EXPECT_EQ(w.engine.exitCode(), 3);
    EXPECT_EQ(j, (Journal{"a:first", "a:quit", "a:hidden", "a:destroyed", "b:destroyed"}));
}

TEST(EngineLifecycle, SceneLoadsDestroyAllButSurvivingRoots) {
    Journal j; // outlives the world: destruction at the end still writes to it
    TestWorld w;
    int builds = 0;
    w.engine.AddScene(
        {0, "Start", [&](Engine& e) {
             ++builds;
             e.CreateObject("Keeper")->AddComponent<Probe>(&j, "keeper")->object().MarkSurvivesSceneLoads();
             e.CreateObject("Local")->AddComponent<Probe>(&j, "local");
         }});
    w.engine.AddScene({1, "Other", [&](Engine& e) { e.CreateObject("OtherLocal"); }});
    std::vector<std::pair<int, int>> changes;
    w.engine.AddSceneChangedListener([&](int from, int to) { changes.emplace_back(from, to); });
    w.engine.LoadSceneNow(0);
    w.engine.LoadScene(1);
    EXPECT_EQ(w.engine.activeSceneIndex(), 0) << "a requested load happens at the end of the frame";
    w.Frame();
    EXPECT_EQ(w.engine.activeSceneName(), "Other");
    EXPECT_NE(w.engine.FindObject("Keeper"), nullptr);
    EXPECT_EQ(w.engine.FindObject("Local"), nullptr);
    EXPECT_NE(w.engine.FindObject("OtherLocal"), nullptr);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}}));
    EXPECT_EQ(builds, 1);
}

TEST(EngineLifecycle, FrameClocksScaleGameTimeOnly) {
    TestWorld w;
    w.engine.SetTimeScale(0.5f);
    w.Frames(60);
    EXPECT_NEAR(w.engine.time().unscaledTime, 1.0, 1e-9);
    EXPECT_NEAR(w.engine.time().time, 0.5, 1e-9);
    w.Frame(5.0); // a stall counts as a capped amount of game time
    EXPECT_NEAR(w.engine.time().time, 0.5 + 0.5 * FrameTime::maximumDeltaTime, 1e-9);
    EXPECT_NEAR(w.engine.time().unscaledTime, 6.0, 1e-9);
}

TEST(EngineLifecycle, ChildrenKeepTheirOrderAndCanBeMoved) {
    TestWorld w;
    SceneObject* root = w.Spawn("Root");
    auto* a = root->CreateChild("a");
    root->CreateChild("b");
    auto* c = root->CreateChild("c");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->child(0), c);
    a->SetParent(c);
    EXPECT_EQ(root->Find("c/a"), a);
    EXPECT_EQ(w.engine.FindObject("Root/c/a"), a);
    root->SetParent(a); // into its own subtree: refused
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(w.log.Contains("cannot move 'Root' under itself"));
}

// Counts its updates; updating can be switched off and on again from a test.
class Ticker : public Component {
public:
    int updates = 0;
    void Switch(bool on) { SetUpdating(on); }

protected:
    void OnCreated() override { SetUpdating(true); }
    void OnUpdate() override { ++updates; }
};

TEST(EngineLifecycle, UpdatingSwitchedOffAndOnWithinAFrameStillUpdatesOncePerFrame) {
    TestWorld w;
    auto* t = w.engine.CreateObject("T")->AddComponent<Ticker>();
    w.Frame();
    ASSERT_EQ(t->updates, 1);
    t->Switch(false);
    t->Switch(true);
    w.Frame();
    w.Frame();
    EXPECT_EQ(t->updates, 3);
    t->Switch(false);
    w.Frame();
    EXPECT_EQ(t->updates, 3);
    t->Switch(true);
    w.Frame();
    EXPECT_EQ(t->updates, 4);
}

} // namespace
} // namespace sp::test
