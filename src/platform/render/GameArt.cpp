#include "platform/render/GameArt.h"

#include "platform/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace sp {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Color C(unsigned rgb, float a = 1.0f) {
    return Color::Hex(rgb).WithAlpha(a);
}
Color Shade(Color c, float f) { // f < 1 darker, > 1 lighter (towards white)
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = f - 1;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Sprite Make(Bitmap b, int border = 0) {
    Sprite s;
    s.bitmap = std::move(b);
    for (int& v : s.border)
        v = border;
    return s;
}

Bitmap Text(const char* utf8, int pixelSize, Color color, int outline = 0) {
    TTF_Font* font = FontLibrary::Get(FontLibrary::Face::Bold, pixelSize, outline);
    if (!font) return {};
    SDL_Color c{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8, c);
    Bitmap b = Bitmap::FromSurface(s);
    if (s) SDL_FreeSurface(s);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            Pixel& p = b.at(x, y);
            Pixel t = Pixel::From(color);
            p = {t.r, t.g, t.b, static_cast<uint8_t>(p.a * t.a / 255)};
        }
    return b;
}

void DrawCentered(Bitmap& target, const Bitmap& src, float cx, float cy, Color tint = Color::White()) {
    target.Draw(src, static_cast<int>(std::lround(cx - src.width() / 2.0f)),
                static_cast<int>(std::lround(cy - src.height() / 2.0f)), tint);
}

// A glossy pill-shaped button of one colour.
Sprite Button(Color base) {
    Bitmap b(240, 128);
    Painter p(b);
    p.RoundedRect(6, 14, 228, 110, 52, Painter::Solid(C(0x000000, 0.30f)), 8);
    p.RoundedRect(6, 8, 228, 108, 52, Painter::Solid(Shade(base, 0.62f)));
    p.RoundedRect(6, 6, 228, 98, 48, Painter::Vertical(Shade(base, 1.35f), Shade(base, 0.92f)));
    p.RoundedRect(20, 12, 200, 40, 20, Painter::Vertical(C(0xFFFFFF, 0.55f), C(0xFFFFFF, 0.06f)));
    p.RoundedRectBorder(6, 6, 228, 110, 52, 3, Painter::Solid(Shade(base, 0.5f).WithAlpha(0.7f)));
    Sprite s = Make(std::move(b));
    s.border[0] = s.border[2] = 60;
    s.border[1] = 66;
    s.border[3] = 54;
    return s;
}

Sprite Panel(Color top, Color bottom, Color frame, float frameWidth, float radius) {
    Bitmap b(256, 256);
    Painter p(b);
    p.RoundedRect(8, 14, 240, 238, radius, Painter::Solid(C(0x000000, 0.35f)), 10);
    p.RoundedRect(8, 8, 240, 236, radius, Painter::Solid(frame));
    p.RoundedRect(8 + frameWidth, 8 + frameWidth, 240 - 2 * frameWidth, 236 - 2 * frameWidth,
                  radius - frameWidth, Painter::Vertical(top, bottom));
    p.RoundedRect(8 + frameWidth + 6, 8 + frameWidth + 4, 240 - 2 * frameWidth - 12, 26, radius / 2,
                  Painter::Vertical(C(0xFFFFFF, 0.35f), C(0xFFFFFF, 0.0f)));
    return Make(std::move(b), 80);
}

Sprite Pill(int w, int h, const Painter::Paint& paint, bool gloss) {
    Bitmap b(w, h);
    Painter p(b);
    p.RoundedRect(1, 1, w - 2.0f, h - 2.0f, h / 2.0f - 1, paint);
    if (gloss)
        p.RoundedRect(h * 0.3f, 3, w - h * 0.6f, h * 0.35f, h * 0.17f,
                      Painter::Vertical(C(0xFFFFFF, 0.55f), C(0xFFFFFF, 0.05f)));
    Sprite s = Make(std::move(b), h / 2);
    s.border[1] = s.border[3] = h / 2 - 1; // keeps a middle row to stretch
    return s;
}

Bitmap Coin(int size) {
    Bitmap b(size, size);
    Painter p(b);
    float c = size / 2.0f, r = size * 0.46f;
    p.Ellipse(c, c + size * 0.03f, r, r, Painter::Solid(C(0x8D5A00, 0.9f)));
    p.Ellipse(c, c, r, r, Painter::Vertical(C(0xFFE082), C(0xF9A825)));
    p.Ring(c, c, r * 0.78f, size * 0.035f, Painter::Solid(C(0xC77800, 0.8f)));
    p.Ellipse(c, c, r * 0.72f, r * 0.72f, Painter::Vertical(C(0xFFD54F), C(0xFFB300)));
    p.Star(c, c + size * 0.02f, r * 0.5f, r * 0.22f, 5, 0, Painter::Solid(C(0xE08E00)));
    p.Star(c, c, r * 0.5f, r * 0.22f, 5, 0, Painter::Vertical(C(0xFFF8E1), C(0xFFCA28)));
    p.Ellipse(c - r * 0.35f, c - r * 0.45f, r * 0.28f, r * 0.14f, Painter::Solid(C(0xFFFFFF, 0.45f)), 3);
    return b;
}

Bitmap Seven(int size) {
    Bitmap b(size, size);
    Bitmap outline = Text("7", static_cast<int>(size * 0.95f), C(0xFFD54F), size / 18);
    Bitmap fill = Text("7", static_cast<int>(size * 0.95f), Color::White());
    for (int y = 0; y < fill.height(); ++y)
        for (int x = 0; x < fill.width(); ++x) {
            Pixel& px = fill.at(x, y);
            Color g = Color::Lerp(C(0xFF6E6E), C(0xB71C1C), static_cast<float>(y) / fill.height());
            Pixel t = Pixel::From(g);
            px = {t.r, t.g, t.b, px.a};
        }
    DrawCentered(b, outline, size / 2.0f, size / 2.0f + size * 0.02f);
    DrawCentered(b, fill, size / 2.0f, size / 2.0f + size * 0.02f);
    return b;
}

Bitmap Horseshoe(int size) {
    Bitmap b(size, size);
    Painter p(b);
    float c = size / 2.0f, r = size * 0.32f, w = size * 0.17f;
    auto arc = [&](float radius, float width, const Painter::Paint& paint, float dy) {
        Vec2 last{};
        for (int i = 0; i <= 40; ++i) {
            float a = (150 + 240.0f * i / 40) * Pi / 180;
            Vec2 pt{c + radius * std::cos(a), c + dy - radius * std::sin(a) * 1.1f};
            if (i) p.Line(last, pt, width, paint);
            last = pt;
        }
    };
    arc(r, w, Painter::Solid(C(0x5D4037, 0.9f)), size * 0.03f);
    arc(r, w, Painter::Vertical(C(0xFFE082), C(0xC68400)), 0);
    for (int i = 0; i < 6; ++i) {
        float a = (165 + 210.0f * i / 5) * Pi / 180;
        p.Ellipse(c + r * std::cos(a), c - r * std::sin(a) * 1.1f, size * 0.022f, size * 0.022f,
                  Painter::Solid(C(0x6D4C00)));
    }
    return b;
}

Bitmap Background(unsigned top, unsigned bottom, unsigned rays, float rayAlpha) {
    Bitmap b(270, 480);
    Painter p(b);
    p.RoundedRect(-2, -2, 274, 484, 0, Painter::Vertical(C(top), C(bottom)));
    Vec2 o{135, 150};
    for (int i = 0; i < 16; i += 2) {
        float a0 = i * Pi / 8, a1 = (i + 1) * Pi / 8;
        p.Polygon({o,
                   {o.x + 700 * std::cos(a0), o.y + 700 * std::sin(a0)},
                   {o.x + 700 * std::cos(a1), o.y + 700 * std::sin(a1)}},
                  Painter::Solid(C(rays, rayAlpha)));
    }
    p.Ellipse(o.x, o.y, 170, 170, Painter::Radial(C(rays, 0.35f), C(rays, 0.0f)), 1);
    return b;
}

Bitmap CardBack(const GameArt::Theme& t) {
    Bitmap b(600, 800);
    Painter p(b);
    Color top = C(t.top), bottom = C(t.bottom), accent = C(t.accent);
    p.RoundedRect(10, 18, 580, 776, 56, Painter::Solid(C(0x000000, 0.35f)), 12);
    p.RoundedRect(10, 10, 580, 776, 56, Painter::Solid(Shade(bottom, 0.6f)));
    p.RoundedRect(10, 10, 580, 768, 54, Painter::Vertical(top, bottom));
    // diagonal stripes
    for (int i = -8; i < 12; ++i) {
        float x = i * 70.0f;
        p.Polygon({{x, 10}, {x + 30, 10}, {x + 30 + 500, 780}, {x + 500, 780}},
                  Painter::Solid(C(0xFFFFFF, 0.05f)));
    }
    // a frame and a few sparkles in the accent colour
    p.RoundedRectBorder(30, 30, 540, 728, 40, 8, Painter::Solid(accent.WithAlpha(0.9f)));
    p.RoundedRectBorder(46, 46, 508, 696, 30, 3, Painter::Solid(accent.WithAlpha(0.45f)));
    const float sparkles[][3] = {{80, 90, 18}, {520, 120, 14}, {110, 700, 12}, {500, 690, 20}, {300, 60, 10}};
    for (auto& s : sparkles)
        p.Star(s[0], s[1], s[2], s[2] * 0.3f, 4, 0, Painter::Solid(accent.WithAlpha(0.85f)));
    p.RoundedRect(24, 16, 552, 60, 30, Painter::Vertical(C(0xFFFFFF, 0.30f), C(0xFFFFFF, 0.0f)));
    return b;
}

Bitmap ScratchCover(Color light, Color dark, Color mark, const char* label) {
    Bitmap b(480, 320);
    Painter p(b);
    p.RoundedRect(0, 0, 480, 320, 0, Painter::Vertical(light, dark));
    for (int i = -6; i < 14; ++i) {
        float x = i * 48.0f;
        p.Polygon({{x, 0}, {x + 18, 0}, {x + 18 + 320, 320}, {x + 320, 320}},
                  Painter::Solid(C(0xFFFFFF, 0.10f)));
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            float cx = 30 + x * 60.0f + (y % 2) * 30, cy = 32 + y * 64.0f;
            p.Star(cx, cy, 9, 3, 4, 0, Painter::Solid(mark.WithAlpha(0.35f)));
        }
    Bitmap shadow = Text(label, 72, C(0x000000, 0.25f));
    Bitmap text = Text(label, 72, mark);
    DrawCentered(b, shadow, 240, 164);
    DrawCentered(b, text, 240, 160);
    return b;
}

Bitmap Sparkle(int size) {
    Bitmap b(size, size);
    Painter p(b);
    float c = size / 2.0f;
    p.Ellipse(c, c, c * 0.6f, c * 0.6f, Painter::Radial(C(0xFFFFFF, 0.8f), C(0xFFFFFF, 0)), 1);
    p.Star(c, c, c * 0.95f, c * 0.18f, 4, 0, Painter::Solid(Color::White()));
    return b;
}

Bitmap CloseButton(int size) {
    Bitmap b(size, size);
    Painter p(b);
    float c = size / 2.0f, r = size * 0.44f;
    p.Ellipse(c, c + 4, r, r, Painter::Solid(C(0x000000, 0.3f)), 4);
    p.Ellipse(c, c, r, r, Painter::Solid(C(0x8E0000)));
    p.Ellipse(c, c - 2, r - 4, r - 5, Painter::Vertical(C(0xFF7373), C(0xD32F2F)));
    float k = r * 0.42f;
    p.Line({c - k, c - k}, {c + k, c + k}, size * 0.11f, Painter::Solid(Color::White()));
    p.Line({c - k, c + k}, {c + k, c - k}, size * 0.11f, Painter::Solid(Color::White()));
    return b;
}

struct IconDef {
    const char* name;
    unsigned codePoint;
};
constexpr IconDef Icons[] = {
    {"sound_on", 0x1F50A}, {"sound_off", 0x1F507}, {"settings", 0x2699}, {"back", 0x2B05},
    {"lock", 0x1F512},     {"gift", 0x1F381},      {"check", 0x2705},    {"trophy", 0x1F3C6},
    {"calendar", 0x1F4C5}, {"clock", 0x23F0},      {"fire", 0x1F525},    {"party", 0x1F389},
    {"suitcase", 0x1F9F3}, {"wheel", 0x1F3A1},     {"slots", 0x1F3B0},   {"mission", 0x1F3AF},
    {"crown", 0x1F451},    {"video", 0x1F3AC},     {"payout", 0x1F4B3},  {"bank", 0x1F3E6},
    {"mail", 0x2709},      {"info", 0x2139},       {"question", 0x2753}, {"star", 0x2B50},
    {"mallet", 0x1F528},   {"ticket", 0x1F3AB},    {"clover", 0x1F340},  {"gem", 0x1F48E},
};
// Currency icons by the rich-text sprite index; 1 is drawn (the coin), the rest are emoji.
constexpr unsigned CurrencyEmoji[GameArt::CurrencyIconCount] = {
    0x1F48E, 0, 0x2B50, 0x1F3A1, 0x1F381, 0x1F3B0, 0x1F511, 0x1F528, 0x1F3AB, 0x1F340, 0x1F4B5};

const std::map<std::string, std::function<Sprite()>, std::less<>>& Recipes() {
    static const auto recipes = [] {
        std::map<std::string, std::function<Sprite()>, std::less<>> r;
        r["white"] = [] { return Make(Bitmap(8, 8, {255, 255, 255, 255})); };
        r["circle"] = [] {
            Bitmap b(128, 128);
            Painter(b).Ellipse(64, 64, 63, 63, Painter::Solid(Color::White()));
            return Make(std::move(b));
        };
        r["rounded"] = [] {
            Bitmap b(96, 96);
            Painter(b).RoundedRect(0, 0, 96, 96, 32, Painter::Solid(Color::White()));
            return Make(std::move(b), 40);
        };
        r["glow"] = [] {
            Bitmap b(128, 128);
            Painter(b).Ellipse(64, 64, 64, 64, Painter::Radial(C(0xFFFFFF, 1), C(0xFFFFFF, 0)), 1);
            return Make(std::move(b));
        };
        r["sparkle"] = [] { return Make(Sparkle(64)); };
        r["ray"] = [] {
            Bitmap b(64, 512);
            Painter(b).Polygon({{32, 512}, {0, 0}, {64, 0}},
                               Painter::Vertical(C(0xFFFFFF, 0), C(0xFFFFFF, 0.9f)));
            return Make(std::move(b));
        };
        r["coin"] = [] { return Make(Coin(128)); };
        r["bg/main"] = [] { return Make(Background(0x8E2DE2, 0x2A0B5E, 0xFFFFFF, 0.06f)); };
        r["bg/splash"] = [] { return Make(Background(0x5B1FA8, 0x1A0638, 0xFFD54F, 0.10f)); };
        const std::pair<const char*, unsigned> buttons[] = {
            {"green", 0x43C443},  {"blue", 0x2F8CFF}, {"orange", 0xFF9A1F}, {"red", 0xF0453A},
            {"purple", 0xA259FF}, {"gray", 0x9AA0A6}, {"gold", 0xFFC61A}};
        for (auto [name, rgb] : buttons)
            r[std::string("button/") + name] = [rgb] { return Button(C(rgb)); };
        r["button/close"] = [] { return Make(CloseButton(112)); };
        r["button/round"] = [] {
            Bitmap b(128, 128);
            Painter p(b);
            p.Ellipse(64, 68, 58, 58, Painter::Solid(C(0x000000, 0.3f)), 5);
            p.Ellipse(64, 64, 58, 58, Painter::Solid(C(0x1F5FBF)));
            p.Ellipse(64, 61, 54, 54, Painter::Vertical(C(0x7FC1FF), C(0x2F8CFF)));
            p.Ellipse(64, 34, 36, 16, Painter::Vertical(C(0xFFFFFF, 0.5f), C(0xFFFFFF, 0.05f)));
            return Make(std::move(b));
        };
        r["panel/light"] = [] { return Panel(C(0xFFFBF0), C(0xFFE3B3), C(0xD9822B), 7, 48); };
        r["panel/dark"] = [] { return Panel(C(0x3B1878, 0.96f), C(0x220C4A, 0.96f), C(0x9C6BFF), 5, 44); };
        r["panel/header"] = [] { return Pill(240, 96, Painter::Vertical(C(0xFFB347), C(0xF4511E)), true); };
        r["panel/cell"] = [] {
            Bitmap b(128, 128);
            Painter p(b);
            p.RoundedRect(2, 5, 124, 121, 30, Painter::Solid(C(0x000000, 0.18f)), 4);
            p.RoundedRect(2, 2, 124, 120, 28, Painter::Vertical(C(0xFFFFFF), C(0xEDE7F6)));
            p.RoundedRectBorder(2, 2, 124, 120, 28, 2, Painter::Solid(C(0xB39DDB, 0.7f)));
            return Make(std::move(b), 40);
        };
        r["bar/track"] = [] { return Pill(120, 48, Painter::Solid(C(0x12052B, 0.55f)), false); };
        r["bar/fill"] = [] { return Pill(120, 48, Painter::Vertical(C(0xFFE45C), C(0xFF8F00)), true); };
        r["scratch/silver"] = [] {
            return Make(ScratchCover(C(0xF2F2F5), C(0xA7AAB5), C(0x6E7280), "SCRATCH!"));
        };
        r["scratch/gold"] = [] {
            return Make(ScratchCover(C(0xFFE9A8), C(0xD9A21B), C(0x8A5A00), "SCRATCH!"));
        };
        for (int i = 0; i < GameArt::CurrencyIconCount; ++i)
            r[GameArt::CurrencyIcon(i)] = [i] {
                return Make(CurrencyEmoji[i] ? GameArt::Emoji(CurrencyEmoji[i], 128) : Coin(128));
            };
        for (auto& icon : Icons)
            r[std::string("icon/") + icon.name] = [cp = icon.codePoint] {
                return Make(GameArt::Emoji(cp, 128));
            };
        for (auto& theme : GameArt::Themes()) {
            r["card/" + theme.name] = [&theme] { return Make(CardBack(theme)); };
            for (size_t i = 0; i < theme.symbols.size(); ++i)
                r["symbol/" + theme.name + "/" + std::to_string(i)] = [cp = theme.symbols[i]] {
                    return Make(GameArt::Emoji(cp, 128));
                };
        }
        const unsigned prizeTiers[][3] = {
            {0xE0A060, 0x8D5524, 0xFFE0B2}, {0xE8ECF2, 0x8A93A6, 0xFFFFFF}, {0xFFE066, 0xE39B00, 0xFFF8E1}};
        for (int t = 0; t < 3; ++t) {
            GameArt::Theme look{"prize", {}, prizeTiers[t][0], prizeTiers[t][1], prizeTiers[t][2]};
            r["card/prize/" + std::to_string(t)] = [look] { return Make(CardBack(look)); };
        }
        const auto& slots = GameArt::SlotSymbolNames();
        const unsigned slotEmoji[] = {0,       0x1F352, 0x1F514, 0, 0x1F4B0, 0x1F31F,
                                      0x1F4B5, 0x1F4B8, 0x1F347, 0, 0x1F34A};
        for (size_t i = 0; i < slots.size(); ++i)
            r["slot/" + slots[i]] = [i, cp = slotEmoji[i]] {
                if (i == 0) return Make(Bitmap(8, 8));
                if (i == 3) return Make(Seven(128));
                if (i == 9) return Make(Horseshoe(128));
                return Make(GameArt::Emoji(cp, 128));
            };
        return r;
    }();
    return recipes;
}

} // namespace

const std::vector<GameArt::Theme>& GameArt::Themes() {
    static const std::vector<Theme> themes = {
        {"Fruits",
         {0x1F352, 0x1F34B, 0x1F34A, 0x1F347, 0x1F349, 0x1F353, 0x1F34D, 0x1F95D, 0x1F351, 0x1F350,
          0x1F34F, 0x1F34E, 0x1F34C, 0x1F96D, 0x1FAD0, 0x1F965, 0x1F348, 0x1F345, 0x1F951, 0x1FAD2},
         0xFF8A5B,
         0xE0314B,
         0xFFE066},
        {"Treasure",
         {0x1F48E, 0x1F4B0, 0x1F451, 0x1F48D, 0x1F3C6, 0x1FA99, 0x1F511, 0x1F5DD, 0x1F381, 0x1F4B5,
          0x1F4B6, 0x1F4B7, 0x1F4B4, 0x1F4B3, 0x1F3C5, 0x1F947, 0x1F52E, 0x1F3FA, 0x1F3E6, 0x1F4B8},
         0x9B4DFF,
         0x4A10B8,
         0xFFD54F},
        {"Animals",
         {0x1F436, 0x1F431, 0x1F98A, 0x1F43C, 0x1F428, 0x1F981, 0x1F42F, 0x1F438, 0x1F435, 0x1F427,
          0x1F424, 0x1F989, 0x1F419, 0x1F984, 0x1F41D, 0x1F41E, 0x1F422, 0x1F42C, 0x1F433, 0x1F98B},
         0x66C23A,
         0x237A2D,
         0xFFF59D},
        {"Space",
         {0x1F680, 0x1F319, 0x2B50,  0x1FA90, 0x2604,  0x1F31F, 0x1F6F8, 0x1F47D, 0x1F30D, 0x2600,
          0x1F315, 0x1F320, 0x1F30C, 0x1F52D, 0x1F6F0, 0x1F916, 0x1F4AB, 0x2728,  0x1F31E, 0x1F31B},
         0x2B4C9E,
         0x0B1437,
         0x7FDBFF},
        {"Sweets",
         {0x1F369, 0x1F36A, 0x1F370, 0x1F9C1, 0x1F36D, 0x1F36C, 0x1F36B, 0x1F366, 0x1F368, 0x1F36E,
          0x1F382, 0x1F967, 0x1F36F, 0x1F95E, 0x1F9C7, 0x1F361, 0x1F367, 0x1F950, 0x1F37F, 0x1F968},
         0xFF7CC0,
         0xC2185B,
         0xFFF0F6},
        {"Lucky",
         {0x1F340, 0x1F3B2, 0x1F3B0, 0x1F0CF, 0x1F3AF, 0x1F308, 0x1F984, 0x1F52E, 0x1F3A9, 0x1F33B,
          0x1F9FF, 0x1F389, 0x1F388, 0x1F380, 0x1FA84, 0x1F41E, 0x2618,  0x1F3B1, 0x1F3A0, 0x1F3AA},
         0x1DB99A,
         0x0B5E45,
         0xFFD54F},
    };
    return themes;
}

const std::vector<std::string>& GameArt::SlotSymbolNames() {
    static const std::vector<std::string> names = {"None",  "Cherry",    "Bell",   "Seven",
                                                   "Money", "Star",      "Dollar", "MultipleDollars",
                                                   "Grape", "HorseShow", "Orange"};
    return names;
}

std::vector<std::string> GameArt::IconNames() {
    std::vector<std::string> out;
    for (auto& i : Icons)
        out.push_back(i.name);
    return out;
}

bool GameArt::Knows(std::string_view name) {
    return Recipes().contains(name);
}

std::optional<Sprite> GameArt::Draw(std::string_view name) {
    auto& recipes = Recipes();
    auto it = recipes.find(name);
    if (it == recipes.end()) return std::nullopt;
    return it->second();
}

Bitmap GameArt::Emoji(unsigned codePoint, int size) {
    TTF_Font* font = FontLibrary::Get(FontLibrary::Face::Emoji, FontLibrary::EmojiStrike);
    if (!font || !TTF_GlyphIsProvided32(font, codePoint)) {
        Log::Warning("the emoji font has no glyph U+" + std::to_string(codePoint));
        return Bitmap(size, size);
    }
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    Bitmap glyph = Bitmap::FromSurface(s);
    if (s) SDL_FreeSurface(s);
    int side = std::max(glyph.width(), glyph.height());
    Bitmap square(side, side);
    square.Draw(glyph, (side - glyph.width()) / 2, (side - glyph.height()) / 2);
    return square.Resized(size, size);
}

} // namespace sp
