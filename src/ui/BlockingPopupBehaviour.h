#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// A wait message without buttons; whoever opened it closes it when the awaited work is done.
class BlockingPopupBehaviour : public BasePopup {
public:
    Ref<Text> description;

    void Close() { DisableObject(); }
    void CleanUp() override {}
};

} // namespace sp
