#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GuardedHook.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace sp {

Component::~Component() {
    if (Engine::HasCurrent()) StopAllTasks();
}

RectTransform& Component::rect() const {
    return owner_->rect();
}
Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}
bool Component::isPendingDestroy() const {
    return pendingDestroy_ || owner_->isPendingDestroy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled)
        Show();
    else
        Hide();
}

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    // Switched off and on again before the sweep: the entry is still there, do not add another.
    if (updating && !listedForUpdates_) {
        listedForUpdates_ = true;
        engine().AddUpdater(this);
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    if (!isActiveAndEnabled() || isPendingDestroy()) {
        Log::Warning("frame task not started: '" + owner_->name + "' is inactive");
        return {};
    }
    auto& scheduler = engine().scheduler();
    auto state = scheduler.Prepare(std::move(task));
    if (!state) return {};
    std::erase_if(tasks_, [](const std::weak_ptr<detail::TaskState>& w) {
        auto s = w.lock();
        return !s || s->finished || s->stopped;
    });
    tasks_.push_back(state);
    TaskHandle handle(state);
    scheduler.Resume(state);
    return handle;
}

void Component::StopAllTasks() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    auto& scheduler = Engine::Current().scheduler();
    for (auto& w : tasks)
        if (auto s = w.lock()) scheduler.Stop(*s);
}

void Component::Destroy(SceneObject* object) {
    if (object) object->engine().Destroy(object);
}

void Component::Destroy(Component* component) {
    if (component) component->engine().Destroy(component);
}

void Component::Create() {
    if (created_ || isPendingDestroy()) return;
    created_ = true;
    detail::GuardedHook([&] { RunCreationStep(); },
                        [&] { return "exception while creating '" + owner_->name + "'"; });
}

void Component::Show() {
    if (!created_ || shown_ || !isActiveAndEnabled() || isPendingDestroy()) return;
    shown_ = true;
    if (!firstFrameDone_) engine().QueueFirstFrame(this);
    detail::GuardedHook([&] { OnShown(); }, [&] { return "exception while showing '" + owner_->name + "'"; });
}

void Component::Hide() {
    if (!shown_) return;
    shown_ = false;
    StopAllTasks();
    detail::GuardedHook([&] { OnHidden(); }, [&] { return "exception while hiding '" + owner_->name + "'"; });
}

} // namespace sp
