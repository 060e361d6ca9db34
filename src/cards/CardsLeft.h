#pragma once

#include "platform/ui/Text.h"

namespace sp {

// A label showing how many basic cards are left, refreshed every second.
class CardsLeft : public Component {
public:
    Ref<Text> textComp; // its own text, found when shown

protected:
    void OnShown() override;

private:
    FrameTask Refresh();
};

} // namespace sp
