#pragma once

#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace sp {

// A card cell showing one of a few pictures (two on the cards that use it).
class OneOfTwoGridCell : public Component {
public:
    Ref<Image> background;
    Ref<Image> highlight;
    Ref<Image> symbol;
    Color highBackColor = Color::White();
    Color highlightColor = Color::White();
    std::vector<std::string> sprites;

    void SetSymbol(int index);
    // On: highlight and background coloured, the symbol white, symbol and highlight pulse.
    void Highlight(bool on);

protected:
    void OnFirstFrame() override; // the background starts transparent
};

} // namespace sp
