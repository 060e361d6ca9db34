#pragma once

#include "platform/Component.h"

namespace sp {

// Shows the player id in the Text on its object whenever it is shown; a tap copies the text to
// the system clipboard (a button on the same object calls OnTapped).
class JusttrackIdText : public Component {
public:
    void OnTapped();

protected:
    void OnShown() override;
};

} // namespace sp
