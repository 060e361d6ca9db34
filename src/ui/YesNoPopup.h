#pragma once

#include "ui/BasePopup.h"

namespace sp {

// A popup that asks yes or no. Both buttons take taps only once the popup has popped in.
class YesNoPopup : public BasePopup {
public:
    Ref<Button> yesAction;
    Ref<Button> noAction;

    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
