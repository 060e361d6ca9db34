#pragma once

#include "platform/SceneObject.h"

namespace sp {

// A component whose scene object survives scene loads, with no uniqueness rule.
class PersistentComponent : public Component {
private:
    void RunCreationStep() final {
        object().MarkSurvivesSceneLoads();
        OnCreated();
    }
};

} // namespace sp
