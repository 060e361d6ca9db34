#include "platform/render/FontLibrary.h"

#include "platform/Log.h"
#include "platform/StorageFolders.h"

#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>
#include <vector>

namespace sp {

namespace {

const char* FaceName(FontLibrary::Face f) {
    switch (f) {
    case FontLibrary::Face::Regular:
        return "regular";
    case FontLibrary::Face::Bold:
        return "bold";
    case FontLibrary::Face::Emoji:
        return "emoji";
    }
    return "regular";
}

// assets/fonts/fonts.txt: lines "face path", tried in order; relative paths are under assets/fonts.
std::vector<std::filesystem::path> Candidates(FontLibrary::Face face) {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dir = StorageFolders::DefaultContent() / "fonts";
    std::ifstream in(dir / "fonts.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string name, path;
        if (!(ls >> name >> path) || name[0] == '#' || name != FaceName(face)) continue;
        std::filesystem::path p(path);
        out.push_back(p.is_absolute() ? p : dir / p);
    }
    // the fall-backs every machine with the packages of scripts/setup has
    if (face == FontLibrary::Face::Emoji)
        out.emplace_back("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    else
        out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return out;
}

} // namespace

std::filesystem::path FontLibrary::PathOf(Face face) {
    static std::map<Face, std::filesystem::path> found;
    if (auto it = found.find(face); it != found.end()) return it->second;
    std::filesystem::path chosen;
    for (auto& p : Candidates(face))
        if (std::filesystem::exists(p)) {
            chosen = p;
            break;
        }
    if (chosen.empty()) Log::Error(std::string("no font file for the ") + FaceName(face) + " face");
    return found[face] = chosen;
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize, int outline) {
    static std::map<std::tuple<Face, int, int>, TTF_Font*> fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
        return nullptr;
    }
    if (face == Face::Emoji) pixelSize = EmojiStrike, outline = 0;
    pixelSize = std::max(4, pixelSize);
    auto key = std::make_tuple(face, pixelSize, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::filesystem::path path = PathOf(face);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !path.empty()) Log::Error("cannot open font " + path.string() + ": " + TTF_GetError());
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    return fonts[key] = font;
}

} // namespace sp
