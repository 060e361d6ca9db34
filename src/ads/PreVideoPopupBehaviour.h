#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// Asks before a video: a text, yes and no. Both buttons take taps only once the popup has
// popped in. No flow of the game opens it.
class PreVideoPopupBehaviour : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> yesAction;
    Ref<Button> noAction;

    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
