#pragma once

#include "platform/Component.h"
#include "platform/input/PointerHandler.h"

namespace sp {

// Shows the player id in the Text on its object whenever it is shown; a tap on it copies the
// text to the system clipboard.
class JusttrackIdText : public Component, public PointerHandler {
public:
    void OnTapped();

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const PointerEventData&) override { OnTapped(); }

protected:
    void OnCreated() override; // the text catches the pointer, so that it can be tapped
    void OnShown() override;
};

} // namespace sp
