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

    void CleanUp() override;

protected:
    void OnShown() override;
};

} // namespace sp
