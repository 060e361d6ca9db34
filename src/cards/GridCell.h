#pragma once

#include "cards/CardVisual.h"
#include "cards/ThemedSymbol.h"

namespace sp {

// A card cell showing a themed symbol, with a highlight frame for the winning cells.
class GridCell : public Component {
public:
    Ref<Image> background;
    Ref<Image> highlight;
    Ref<ThemedSymbol> symbol;
    std::string theme;

    void SetVisual(const CardVisual& visual);
    void SetSymbol(int index, bool setThis);
    // On: the highlight shows, the symbol is painted white and both pulse. Off: no highlight.
    void Highlight(bool on);
};

} // namespace sp
