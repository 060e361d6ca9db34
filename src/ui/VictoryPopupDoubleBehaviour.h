#pragma once

#include "ui/VictoryPopupBehaviour.h"

namespace sp {

// The victory popup with a button that doubles the reward for a rewarded video.
class VictoryPopupDoubleBehaviour : public VictoryPopupBehaviour {
public:
    // Bound to the doubling button: asks for the video and closes this popup at once. A watched
    // video pays the shown rewards a second time and shows them in the second victory popup; a
    // video closed early pays nothing more.
    void DoubleIt();
};

} // namespace sp
