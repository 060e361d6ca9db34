#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// A message with an OK button (the factory wires it).
class SimplePopupBehaviour : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> okAction;

    void CleanUp() override;
};

} // namespace sp
