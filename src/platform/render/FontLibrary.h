#pragma once

#include <filesystem>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sp {

// The game's fonts, opened once per face and pixel size. The faces come from Debian's font
// packages (see assets/fonts/fonts.txt); the first file found of each face's list is used.
class FontLibrary {
public:
    enum class Face { Regular, Bold, Emoji };

    // The font at a pixel size (rounded; at least 4), or null when no file of the face exists.
    static TTF_Font* Get(Face face, int pixelSize, int outline = 0);
    static std::filesystem::path PathOf(Face face);
    // The emoji face has one fixed size; glyphs are scaled from it.
    static constexpr int EmojiStrike = 109;
};

} // namespace sp
