#pragma once

#include "platform/SceneObject.h"

namespace sp {

struct SceneObjectExtensions {
    // Sets the object's own active flag; a null object is left alone. SetActive itself notifies
    // nothing when the flag does not change.
    static void SetActiveFast(SceneObject* object, bool active) {
        if (object) object->SetActive(active);
    }
};

} // namespace sp
