#pragma once

#include <string>
#include <vector>

namespace sp {

class CardVisualHolder;

// A development check of the card looks: every look whose theme has no symbols, then every
// symbol set that no look uses. Not called by the game.
class CardVisualSanityCheck {
public:
    static std::vector<std::string> CheckVisuals(); // on the holder's instance
    static std::vector<std::string> CheckVisuals(const CardVisualHolder& holder);
};

} // namespace sp
