#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// A developer's message with an OK button; no operation of the game opens it.
class DevelopPopupBehaviour : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> okAction;

    void CleanUp() override;
};

} // namespace sp
