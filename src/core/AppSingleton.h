#pragma once

#include "core/TypeName.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace sp {

// A component that exists once for the whole run and survives scene loads. The first instance
// to be created registers itself; a later copy (a scene loaded again) removes its whole scene
// object without running OnCreated. The registration is weak: a destroyed instance is absent.
template <class T> class AppSingleton : public Component {
public:
    static T* instance() {
        T* t = instance_.get();
        if (!t) Log::Error("spawn instance first");
        return t;
    }
    static bool exists() { return static_cast<bool>(instance_); }
    // The instance or null, without the error line (for code that tests exists() anyway).
    static T* instanceOrNull() { return instance_.get(); }

    static T* SpawnInstance() {
        if (T* existing = instance_.get()) {
            Log::Error("Instance already spawned for " + existing->object().name);
            return nullptr;
        }
        Engine& e = Engine::Current();
        return e.CreateObject(TypeName<T>())->template AddComponent<T>();
    }

private:
    void RunCreationStep() final {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            object().MarkSurvivesSceneLoads();
            this->OnCreated();
            return;
        }
        Log::Warning("Duplicate " + TypeName<T>() + " on '" + object().name + "' removed; '" +
                     instance_->object().name + "' stays");
        Component::Destroy(&object());
    }

    static inline Ref<T> instance_;
};

} // namespace sp
