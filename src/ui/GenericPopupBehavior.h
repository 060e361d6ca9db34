#pragma once

#include "ui/YesNoPopup.h"

namespace sp {

class Text;

// A yes/no question. Both buttons take taps only once the popup has popped in.
class GenericPopupBehavior : public YesNoPopup {
public:
    Ref<Text> description;
    Ref<Text> yesText; // the yes button's label
};

} // namespace sp
