#pragma once

#include "platform/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// One piece of a parsed rich text: a run of characters in one style, an inline icon, or a line
// break. Sizes are in canvas units.
struct RichTextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;           // Text: the characters
    int spriteIndex = -1;       // Sprite: the icon index (<sprite index=N>), or -1 with a name
    std::string spriteName;     // Sprite: a picture by name (<sprite name="...">)
    std::optional<Color> color; // from <color=...>; absent: the label's own colour
    float size = 0;
    bool underline = false;
    bool bold = false;

    bool operator==(const RichTextRun&) const = default;
};

// The tags of the game's texts:
//   <sprite index=N> <sprite=N> <sprite name="picture">   an inline icon
//   <color=red> <color=#RGB> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>
//   <size=N> (canvas units) <size=N%> <size=+N> <size=-N> <size=Nem> ... </size>
//   <u> ... </u>   <b> ... </b>   <br> and "\n" break the line
// A tag that is not one of these, or is malformed, stays in the text as it was written.
struct RichText {
    static std::vector<RichTextRun> Parse(std::string_view text, float baseSize, bool baseBold = false);
    // "red", "#ff0000", "#F00", "#FF000080"; absent when it is none of these.
    static std::optional<Color> ParseColor(std::string_view value);
    // The characters without tags (icons as nothing, breaks as "\n").
    static std::string PlainText(const std::vector<RichTextRun>& runs);
};

} // namespace sp
