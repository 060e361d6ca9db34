#pragma once

#include "platform/FrameTask.h"
#include "platform/Object.h"

#include <vector>

namespace sp {

class Engine;
class RectTransform;
class SceneObject;

// A piece of behaviour attached to a scene object. The engine calls its hooks:
//   OnCreated      once, when its object is first active (for objects built by a scene or a
//                  template: after the whole build, so that the builder's values are set)
//   OnShown        each time it becomes active and enabled; OnHidden when it stops being so
//                  (its frame tasks stop then)
//   OnFirstFrame   once, before the first frame in which it is active and enabled
//   OnUpdate       every frame while active and enabled, for components that asked (SetUpdating)
//   OnPause(bool)  when the app goes to the background (true) or comes back (false)
//   OnQuit         when the app quits, before everything is destroyed
//   OnDestroyed    when it is destroyed; destruction happens at the end of the frame
class Component : public Object {
public:
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    RectTransform& rect() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isCreated() const { return created_; }
    bool isPendingDestroy() const;

    // Starts a frame task owned by this component (it runs at once until its first suspension).
    // It stops when this component is hidden or destroyed. Starting on an inactive component
    // logs a warning and returns an empty handle.
    TaskHandle StartTask(FrameTask task);
    void StopAllTasks();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Destruction at the end of the frame.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);

protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnFirstFrame() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnUpdate() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    // Asks for (or stops) OnUpdate every frame.
    void SetUpdating(bool updating);

private:
    friend class SceneObject;
    friend class Engine;

    // The creation step; the singleton bases wrap OnCreated in their registration rules.
    virtual void RunCreationStep() { OnCreated(); }

    void Create();
    void Show();
    void Hide();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool firstFrameDone_ = false;
    bool pendingDestroy_ = false;
    bool updating_ = false;
    bool listedForUpdates_ = false; // in the engine's updater list until its sweep drops it
    std::vector<std::weak_ptr<detail::TaskState>> tasks_;
};

} // namespace sp
