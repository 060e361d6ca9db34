#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sp {

// A card cell showing a number.
class NumberGridCell : public Component {
public:
    Ref<Image> background;
    Ref<Image> highlight;
    Ref<Text> number;
    Color highBackColor = Color::White();
    Color highlightColor = Color::White();

    void SetSymbol(int value);
    // On: highlight shown, white digits on highBackColor, the background pulses. Off: no highlight.
    void Highlight(bool on);

protected:
    void OnFirstFrame() override; // the background starts transparent
};

} // namespace sp
