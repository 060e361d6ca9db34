#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// A yes/no question. Both buttons take taps only once the popup has popped in.
class GenericPopupBehavior : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> yesAction;
    Ref<Button> noAction;
    Ref<Text> yesText; // the yes button's label

    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
