#pragma once

#include "platform/Engine.h"
#include "platform/Log.h"

namespace sp {

// A scene-local service: the newest instance wins (the older one's object is destroyed) and
// it does not survive scene loads.
template <class T> class SceneSingleton : public Component {
public:
    static T* instance() {
        T* t = instance_.get();
        if (!t) Log::Error("instance doesn't exiist");
        return t;
    }
    static bool exists() { return static_cast<bool>(instance_); }

private:
    void RunCreationStep() final {
        if (T* older = instance_.get(); older && older != this) Component::Destroy(&older->object());
        instance_ = static_cast<T*>(this);
        this->OnCreated();
    }

    static inline Ref<T> instance_;
};

} // namespace sp
