#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace sp {

// A text label with rich-text tags (<sprite index=N>, <color=...>, <size=...>, <u>).
class Text : public Graphic {
public:
    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    float fontSize = 48.0f;
    Align alignment = Align::Center;
    bool bold = false;
    bool wrap = true;

    void SetText(std::string value) { text = std::move(value); }
};

} // namespace sp
