#pragma once

#include "platform/SceneObject.h"

namespace sp {

struct SceneObjectExtensions {
    // Changes the object's own active flag only when it differs, so that nothing is notified
    // when nothing changes.
    static void SetActiveFast(SceneObject* object, bool active) {
        if (object && object->activeSelf() != active) object->SetActive(active);
    }
};

} // namespace sp
