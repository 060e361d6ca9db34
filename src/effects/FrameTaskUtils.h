#pragma once

#include "platform/FrameTask.h"
#include "platform/SceneObject.h"

namespace sp {

// The shared animation moves, as frame tasks timed in unscaled frame time.
struct FrameTaskUtils {
    // Every graphic under parent (itself included): alpha from fromAlpha to toAlpha times its own
    // alpha (1 with forceAlpha), after delay seconds.
    static FrameTask FadeAllChildren(SceneObject* parent, float time, float fromAlpha, float toAlpha,
                                     bool forceAlpha, float delay);
};

} // namespace sp
