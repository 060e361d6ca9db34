#pragma once

#include "ui/YesNoPopup.h"

namespace sp {

class Text;

// Asks before a video: a text, yes and no. Both buttons take taps only once the popup has
// popped in. No flow of the game opens it.
class PreVideoPopupBehaviour : public YesNoPopup {
public:
    Ref<Text> description;
};

} // namespace sp
