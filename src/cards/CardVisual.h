#pragma once

#include "platform/Math.h"

#include <string>

namespace sp {

// One look of a basic card: its theme (the symbol set) and its background and colours. A data
// asset; `name` is the asset's own name, used by the development check.
struct CardVisual {
    std::string name;
    std::string theme = "insert name here";
    std::string exteriorBackImage; // sprite of the card's outer background
    Color exteriorWinGradientColor = Color::White();
    Color interiorBackColor = Color::White();
    Color backGradientColor = Color::White();
    Color winBackColor = Color::White();
    Color winBackGradientColor = Color::White();
};

} // namespace sp
