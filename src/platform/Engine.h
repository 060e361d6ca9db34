#pragma once

#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/TaskScheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sp {

// A scene: its build index, its name and the builder that makes its objects.
struct Scene {
    int index = 0;
    std::string name;
    std::function<void(Engine&)> build;
};

// The frame's clocks. Game time is real time scaled by the time scale.
struct FrameTime {
    double time = 0;              // game seconds since start
    double deltaTime = 0;         // game seconds of this frame
    double unscaledTime = 0;      // real seconds since start
    double unscaledDeltaTime = 0; // real seconds of this frame
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    static constexpr double maximumDeltaTime = 1.0 / 3.0; // a stalled frame counts as this much game time
};

// The frame loop and the owner of the scene graph. Each frame:
//   advance the clocks, poll input, run I/O (posted main-thread work, I/O pollers, tasks whose
//   asynchronous waits completed), first-frame hooks, updates, frame tasks, end-of-frame tasks,
//   a requested scene load, the destruction of what was destroyed, drawing; then a requested quit.
// One engine is current at a time; game code reaches it through Engine::Current().
class Engine {
public:
    Engine(Clock& clock, Random& random);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    TaskScheduler& scheduler() { return scheduler_; }
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    int targetFrameRate = 60;

    void RunFrame();

    // ---- Objects ----
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a subtree (a scene or a template): creation hooks run after the builder returns, so
    // that every value the builder sets is in place. Builds may nest; hooks run at the outermost.
    template <class F> auto Build(F&& builder) {
        BeginBuild();
        struct End {
            Engine* e;
            ~End() { e->EndBuild(); }
        } end{this};
        return builder();
    }
    std::vector<SceneObject*> RootObjects() const;
    SceneObject* FindObject(std::string_view path) const; // "Root/Child/..."
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys everything at once (used when quitting and by tests).
    void DestroyAll();

    // ---- Scenes ----
    void AddScene(Scene scene);
    const Scene* FindScene(int index) const;
    // Loads a scene at the end of this frame: objects that do not survive are destroyed.
    void LoadScene(int index);
    // Loads at once (start-up, tests).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const { return activeSceneName_; }
    // Listeners of scene changes: (previous index, new index). Returns an id for removal.
    int AddSceneChangedListener(std::function<void(int, int)> listener);
    void RemoveSceneChangedListener(int id);

    // ---- Tasks without an owning component ----
    TaskHandle StartTask(FrameTask task) { return scheduler_.Start(std::move(task)); }

    // ---- App state ----
    // Pause reaches every active component (window focus lost or regained, a test, a command).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return hasQuit_; }
    int exitCode() const { return exitCode_; }

    // ---- Threads and platform hooks ----
    // Work handed to the main thread (thread-safe); it runs in the next frame's I/O step.
    void PostToMainThread(std::function<void()> work) { mainThread_->Post(std::move(work)); }
    // The queue itself, for workers that may outlive the engine.
    std::shared_ptr<MainThreadQueue> MainThread() const { return mainThread_; }
    int AddIoPoller(std::function<void()> poller);
    void RemoveIoPoller(int id);
    std::function<void()> inputHook;
    std::function<void()> renderHook;

private:
    friend class SceneObject;
    friend class Component;

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void QueueCreation(Component* c) { pendingCreation_.push_back(Ref<Component>(c)); }
    void QueueFirstFrame(Component* c) { pendingFirstFrame_.push_back(Ref<Component>(c)); }
    void AddUpdater(Component* c) { updaters_.push_back(Ref<Component>(c)); }
    void DestroyNow(SceneObject* object);
    void DestroyPending();
    void RunIo();
    void RunFirstFrames();
    void RunUpdates();
    void LoadPendingScene();
    void DoQuit();
    void CollectAll(std::vector<Ref<Component>>& out, bool onlyActive);

    Clock& clock_;
    Random& random_;
    TaskScheduler scheduler_;
    FrameTime time_;
    double lastMonotonic_ = 0;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<Ref<Component>> pendingCreation_;
    std::vector<Ref<Component>> pendingFirstFrame_;
    std::vector<Ref<Component>> updaters_;
    int buildDepth_ = 0;

    std::vector<Scene> scenes_;
    int activeScene_ = -1;
    std::string activeSceneName_;
    int pendingScene_ = -1;
    std::vector<std::pair<int, std::function<void(int, int)>>> sceneListeners_;
    int nextListenerId_ = 1;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    int exitCode_ = 0;

    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    std::vector<std::pair<int, std::function<void()>>> ioPollers_;
    int nextPollerId_ = 1;
};

// The frame's clocks, for game code.
namespace Time {
inline double time() {
    return Engine::Current().time().time;
}
inline float deltaTime() {
    return static_cast<float>(Engine::Current().time().deltaTime);
}
inline double unscaledTime() {
    return Engine::Current().time().unscaledTime;
}
inline float unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().time().unscaledDeltaTime);
}
inline float timeScale() {
    return Engine::Current().time().timeScale;
}
inline uint64_t frameCount() {
    return Engine::Current().time().frameCount;
}
} // namespace Time

} // namespace sp
