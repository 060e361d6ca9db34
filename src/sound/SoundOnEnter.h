#pragma once

#include "platform/SceneObject.h"
#include "sound/SoundType.h"

namespace sp {

// Plays one effect when its object first shows: after the end of that frame and the delay.
class SoundOnEnter : public Component {
public:
    SoundType soundType = SoundType::NeutralClick;
    float delay = 0;

protected:
    void OnFirstFrame() override { StartTask(Play()); }

private:
    FrameTask Play();
};

} // namespace sp
