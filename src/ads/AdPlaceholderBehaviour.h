#pragma once

#include "ui/BasePopup.h"

namespace sp {

class Text;

// Stands in for an ad: a text, a finish button and an early-close button. No flow of the game
// opens it.
class AdPlaceholderBehaviour : public BasePopup {
public:
    Ref<Text> description;
    Ref<Button> finishAction;
    Ref<Button> closeEarlyAction;

    AdPlaceholderBehaviour() {
        delayButtonTime = 0.4f;
        showAnimationTime = 0.3f;
        hideAnimationTime = 0.05f;
        showCurve = CurveTemplates::PopupAnimation;
    }
    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
