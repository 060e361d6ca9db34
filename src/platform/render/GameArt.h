#pragma once

#include "platform/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// The game's pictures, drawn when first asked for: shapes painted here and emoji glyphs of the
// packaged colour-emoji font. Names:
//   white, circle, rounded (sliced), glow, sparkle, ray, coin, bg/main, bg/splash, logo/ticket
//   button/<green|blue|orange|red|purple|gray|gold> (sliced), button/close, button/round
//   panel/light, panel/dark, panel/header, panel/cell, bar/track, bar/fill (sliced)
//   icon/<0..10> (currency icons by text sprite index), icon/<name> (see IconNames)
//   symbol/<theme>/<0..n-1> (card symbols), card/<theme> (card backgrounds), card/prize/<tier>
//   slot/<SymbolType name> (slot machine symbols), scratch/silver, scratch/gold
struct GameArt {
    struct Theme {
        std::string name;
        std::vector<unsigned> symbols; // emoji code points
        unsigned top, bottom, accent;  // 0xRRGGBB colours of the card
    };

    static const std::vector<Theme>& Themes();
    static const std::vector<std::string>& SlotSymbolNames(); // by SymbolType value, 0..10
    static std::vector<std::string> IconNames();
    // The sprite name of a currency icon index as used by the rich-text sprite tag.
    static std::string CurrencyIcon(int index) { return "icon/" + std::to_string(index); }
    static constexpr int CurrencyIconCount = 11;

    static bool Knows(std::string_view name);
    static std::optional<Sprite> Draw(std::string_view name);
    // An emoji glyph as a square picture of the given size (empty when the font lacks it).
    static Bitmap Emoji(unsigned codePoint, int size);
};

} // namespace sp
