#pragma once

#include "cards/GridCell.h"
#include "cards/ThemedSymbol.h"

#include <vector>

namespace sp {

// Gives a basic card a random look on its first frame: background, colours, and the theme of
// every cell and of the exterior winning symbol.
class CardVisualHandler : public Component {
public:
    std::string theme;
    Ref<Image> exteriorBack;
    Ref<Image> interiorBack;
    Ref<Image> interiorBackGradient;
    Ref<Image> winBack;
    Ref<Image> winBackGradient;
    Ref<Image> exteriorWinBackGradient;
    Ref<ThemedSymbol> exteriorWinningSymbol;
    std::vector<Ref<GridCell>> cells;

protected:
    void OnFirstFrame() override;
};

} // namespace sp
