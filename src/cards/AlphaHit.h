#pragma once

#include "platform/ui/Image.h"

namespace sp {

// Lets touches on the nearly transparent pixels of a picture pass through it.
class AlphaHit : public Component {
public:
    Ref<Image> theButton;

protected:
    void OnFirstFrame() override {
        if (theButton) theButton->alphaHitTestMinimumThreshold = 0.1f;
    }
};

} // namespace sp
