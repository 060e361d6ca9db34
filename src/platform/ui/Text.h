#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace sp {

// A text label with rich-text tags (<sprite index=N>, <color=...>, <size=...>, <u>, <b>, <br>),
// drawn with the game's fonts. The label's colour is the colour of untagged characters; its
// alpha fades everything, icons included.
class Text : public Graphic {
public:
    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    float fontSize = 48.0f;
    Align alignment = Align::Center;
    bool bold = false;
    bool wrap = true;
    bool richText = true;
    bool autoSize = false;    // shrink the font (down to half) until the text fits its rectangle
    float lineSpacing = 1.0f; // times the font's line height
    float outlineWidth = 0;   // canvas units; 0: none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0, 0}; // canvas units (y up); 0: no shadow
    Color shadowColor = Color(0, 0, 0, 0.5f);
    std::string spriteSheet = "icon/"; // <sprite index=N> shows the picture spriteSheet + N

    Text() { raycastTarget = false; }
    void SetText(std::string value) { text = std::move(value); }
};

} // namespace sp
