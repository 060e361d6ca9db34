#include "platform/Engine.h"

#include "platform/GuardedHook.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace sp {

namespace {
Engine* current = nullptr;

template <class F> void Guarded(const char* hook, Component* c, F&& f) {
    detail::GuardedHook(
        f, [&] { return std::string("exception in ") + hook + " of '" + c->object().name + "'"; });
}
} // namespace

Engine::Engine(Clock& clock, Random& random) : clock_(clock), random_(random) {
    if (current) throw std::logic_error("another engine is already running");
    current = this;
    lastMonotonic_ = clock_.MonotonicSeconds();
}

Engine::~Engine() {
    mainThread_->Close();
    DestroyAll();
    scheduler_.StopAll();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::RunFrame() {
    double now = clock_.MonotonicSeconds();
    double real = std::max(0.0, now - lastMonotonic_);
    lastMonotonic_ = now;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = std::min(real, FrameTime::maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    scheduler_.BeginFrame(time_.frameCount, time_.time, time_.unscaledTime);

    if (inputHook) inputHook();
    RunIo();
    RunFirstFrames();
    RunUpdates();
    scheduler_.RunFrameStep();
    scheduler_.RunEndOfFrame();
    LoadPendingScene();
    DestroyPending();
    if (renderHook) renderHook();
    if (quitRequested_ && !hasQuit_) DoQuit();
}

void Engine::RunIo() {
    for (auto& w : mainThread_->Take())
        w();
    std::vector<int> ids;
    for (auto& [id, f] : ioPollers_)
        ids.push_back(id);
    for (int id : ids) {
        auto it = std::find_if(ioPollers_.begin(), ioPollers_.end(), [&](auto& p) { return p.first == id; });
        if (it != ioPollers_.end()) {
            auto poll = it->second; // a poller may remove itself
            poll();
        }
    }
    scheduler_.RunReady();
}

void Engine::RunFirstFrames() {
    auto batch = std::move(pendingFirstFrame_);
    pendingFirstFrame_.clear();
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || c->firstFrameDone_) continue;
        if (!c->isActiveAndEnabled() || c->isPendingDestroy()) continue; // queued again when shown
        c->firstFrameDone_ = true;
        Guarded("OnFirstFrame", c, [&] { c->OnFirstFrame(); });
    }
}

void Engine::RunUpdates() {
    std::erase_if(updaters_, [](const Ref<Component>& r) {
        if (r && r->updating_) return false;
        if (r) r->listedForUpdates_ = false;
        return true;
    });
    // Nothing removes entries before the next frame's sweep (stopping or destroying leaves a
    // cleared flag or a null reference); updaters added meanwhile start next frame.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i].get();
        if (!c || !c->updating_ || !c->shown_ || c->isPendingDestroy()) continue;
        Guarded("OnUpdate", c, [&] { c->OnUpdate(); });
    }
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    auto batch = std::move(pendingCreation_);
    pendingCreation_.clear();
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || c->created_ || c->isPendingDestroy() || !c->object().activeInHierarchy()) continue;
        c->Create();
        if (r) c->Show();
    }
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

SceneObject* Engine::FindObject(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name == head)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroyObjects_.push_back(Ref<SceneObject>(object));
}

void Engine::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingDestroyComponents_.push_back(Ref<Component>(component));
}

void Engine::DestroyNow(SceneObject* object) {
    object->pendingDestroy_ = true;
    std::vector<Ref<Component>> refs;
    object->CollectComponents(refs, false);
    for (auto& r : refs)
        if (Component* c = r.get()) c->Hide();
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        c->StopAllTasks();
        if (c->created_) Guarded("OnDestroyed", c, [&] { c->OnDestroyed(); });
    }
    object->Detach().reset();
}

void Engine::DestroyPending() {
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& r : objects)
            if (SceneObject* o = r.get()) DestroyNow(o);
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            c->Hide();
            c->StopAllTasks();
            if (c->created_) Guarded("OnDestroyed", c, [&] { c->OnDestroyed(); });
            if (!r) continue;
            auto& owned = c->owner_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; });
            if (it != owned.end()) owned.erase(it);
        }
    }
}

void Engine::DestroyAll() {
    while (!roots_.empty())
        DestroyNow(roots_.front().get());
    pendingDestroyObjects_.clear();
    pendingDestroyComponents_.clear();
}

void Engine::AddScene(Scene scene) {
    std::erase_if(scenes_, [&](const Scene& s) { return s.index == scene.index; });
    scenes_.push_back(std::move(scene));
}

const Scene* Engine::FindScene(int index) const {
    for (auto& s : scenes_)
        if (s.index == index) return &s;
    return nullptr;
}

void Engine::LoadScene(int index) {
    pendingScene_ = index;
}

void Engine::LoadPendingScene() {
    if (pendingScene_ < 0) return;
    int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
}

void Engine::LoadSceneNow(int index) {
    const Scene* scene = FindScene(index);
    if (!scene) {
        Log::Error("scene " + std::to_string(index) + " does not exist");
        return;
    }
    for (SceneObject* root : RootObjects())
        if (!root->survives_) DestroyNow(root);
    DestroyPending();
    int previous = activeScene_;
    activeScene_ = index;
    activeSceneName_ = scene->name;
    char at[32];
    std::snprintf(at, sizeof at, "%.3f", time_.time);
    Log::Info("Scene " + std::to_string(index) + " (" + scene->name + ") loaded at " + at + " s");
    auto build = scene->build; // the builder may add scenes
    Build([&] { build(*this); });
    auto listeners = sceneListeners_;
    for (auto& [id, f] : listeners)
        f(previous, index);
}

int Engine::AddSceneChangedListener(std::function<void(int, int)> listener) {
    sceneListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveSceneChangedListener(int id) {
    std::erase_if(sceneListeners_, [&](auto& p) { return p.first == id; });
}

void Engine::CollectAll(std::vector<Ref<Component>>& out, bool onlyActive) {
    for (auto& r : roots_)
        if (!onlyActive || r->activeSelf_) r->CollectComponents(out, onlyActive);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    std::vector<Ref<Component>> refs;
    CollectAll(refs, true);
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->shown_ && !c->isPendingDestroy()) Guarded("OnPause", c, [&] { c->OnPause(paused); });
    }
}

void Engine::Quit(int exitCode) {
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::DoQuit() {
    hasQuit_ = true;
    std::vector<Ref<Component>> refs;
    CollectAll(refs, true);
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->shown_) Guarded("OnQuit", c, [&] { c->OnQuit(); });
    }
    DestroyAll();
}

int Engine::AddIoPoller(std::function<void()> poller) {
    ioPollers_.emplace_back(nextPollerId_, std::move(poller));
    return nextPollerId_++;
}

void Engine::RemoveIoPoller(int id) {
    std::erase_if(ioPollers_, [&](auto& p) { return p.first == id; });
}

} // namespace sp
