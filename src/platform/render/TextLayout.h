#pragma once

#include "platform/render/Bitmap.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sp {

// Lays a rich text out in its box (word wrap, alignment, inline icons, underline) and draws it
// into a bitmap at a given number of pixels per canvas unit.
class TextLayout {
public:
    struct Result {
        Bitmap bitmap;
        int offsetX = 0, offsetY = 0;              // the bitmap's top-left corner from the box's, in pixels
        float contentWidth = 0, contentHeight = 0; // pixels
    };

    struct Options {
        std::string text;
        float fontSize = 48;
        Text::Align alignment = Text::Align::Center;
        bool bold = false, wrap = true, richText = true, autoSize = false;
        float lineSpacing = 1;
        Color color = Color::White();
        float outlineWidth = 0;
        Color outlineColor = Color::Black();
        Vec2 shadowOffset{0, 0};
        Color shadowColor = Color(0, 0, 0, 0.5f);
        std::string spriteSheet = "icon/";

        static Options Of(const Text& t);
        bool operator==(const Options&) const = default;
    };

    static Result Render(const Options& options, float pixelsPerUnit, int boxWidth, int boxHeight);
};

} // namespace sp
