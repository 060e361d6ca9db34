#pragma once

#include "platform/SceneObject.h"

namespace sp {

// Shows "Version " and the app's version on its object's text, from its first frame.
class VersionLabel : public Component {
protected:
    void OnFirstFrame() override;
};

} // namespace sp
