#include "platform/render/TextLayout.h"

#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace sp {

namespace {

struct Item {
    const RichTextRun* run = nullptr;
    std::string text; // Text items: a word or a run of spaces
    bool space = false;
    const Sprite* sprite = nullptr;
    int px = 0;      // font pixel size
    float width = 0; // pixels
};

struct Line {
    std::vector<Item> items;
    float width = 0;
    int ascent = 0, descent = 0, height = 0;
};

TTF_Font* FontFor(const RichTextRun& r, int px, int outline = 0) {
    return FontLibrary::Get(r.bold ? FontLibrary::Face::Bold : FontLibrary::Face::Regular, px, outline);
}

float Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Splits text runs into words and spaces, so that lines can break between words.
std::vector<Item> Items(const std::vector<RichTextRun>& runs, float scale, const std::string& sheet) {
    std::vector<Item> items;
    for (auto& r : runs) {
        int px = std::max(4, static_cast<int>(std::lround(r.size * scale)));
        if (r.kind == RichTextRun::Kind::LineBreak) {
            Item it;
            it.run = &r;
            it.px = px;
            items.push_back(it);
            continue;
        }
        if (r.kind == RichTextRun::Kind::Sprite) {
            Item it;
            it.run = &r;
            it.px = px;
            it.sprite = SpriteLibrary::Get(r.spriteName.empty() ? sheet + std::to_string(r.spriteIndex)
                                                                : r.spriteName);
            float h = px * 1.15f;
            float aspect = it.sprite && !it.sprite->bitmap.empty()
                               ? static_cast<float>(it.sprite->bitmap.width()) / it.sprite->bitmap.height()
                               : 1.0f;
            it.width = h * aspect + px * 0.08f;
            items.push_back(it);
            continue;
        }
        TTF_Font* font = FontFor(r, px);
        // A piece's width is where it ends in its run, drawn as one string, less where it starts.
        // The pieces of a run are drawn joined, and measured one by one their hinted widths add
        // up to several pixels less than that string: the next run would then cover the space.
        size_t i = 0;
        float start = 0;
        while (i < r.text.size()) {
            bool space = r.text[i] == ' ';
            size_t j = i;
            while (j < r.text.size() && (r.text[j] == ' ') == space)
                ++j;
            float end = Measure(font, r.text.substr(0, j));
            Item it;
            it.run = &r;
            it.text = r.text.substr(i, j - i);
            it.space = space;
            it.px = px;
            it.width = std::max(0.0f, end - start);
            items.push_back(std::move(it));
            start = end;
            i = j;
        }
    }
    return items;
}

std::vector<Line> Lines(std::vector<Item> items, float maxWidth, bool wrap, float lineSpacing) {
    std::vector<Line> lines(1);
    for (auto& it : items) {
        if (it.run->kind == RichTextRun::Kind::LineBreak) {
            if (lines.back().items.empty()) {
                TTF_Font* f = FontFor(*it.run, it.px);
                lines.back().ascent = f ? TTF_FontAscent(f) : it.px;
                lines.back().descent = f ? -TTF_FontDescent(f) : 0;
            }
            lines.emplace_back();
            continue;
        }
        Line& cur = lines.back();
        if (wrap && !it.space && !cur.items.empty() && cur.width + it.width > maxWidth + 0.5f) {
            while (!cur.items.empty() && cur.items.back().space) {
                cur.width -= cur.items.back().width;
                cur.items.pop_back();
            }
            lines.emplace_back();
        }
        Line& line = lines.back();
        if (line.items.empty() && it.space && lines.size() > 1) continue; // no leading spaces after a wrap
        line.width += it.width;
        line.items.push_back(std::move(it));
    }
    for (auto& l : lines) {
        for (auto& it : l.items) {
            TTF_Font* f = FontFor(*it.run, it.px);
            int a = f ? TTF_FontAscent(f) : it.px, d = f ? -TTF_FontDescent(f) : 0;
            if (it.sprite) a = std::max(a, static_cast<int>(it.px * 0.95f));
            l.ascent = std::max(l.ascent, a);
            l.descent = std::max(l.descent, d);
        }
        if (l.ascent == 0 && l.descent == 0) l.ascent = 1;
        l.height = static_cast<int>(std::lround((l.ascent + l.descent) * lineSpacing));
    }
    return lines;
}

Bitmap Glyphs(TTF_Font* font, const std::string& s, Color c) {
    if (!font || s.empty()) return {};
    Pixel p = Pixel::From(c);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{p.r, p.g, p.b, 255});
    Bitmap b = Bitmap::FromSurface(surf);
    if (surf) SDL_FreeSurface(surf);
    if (p.a != 255)
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                b.at(x, y).a = static_cast<uint8_t>(b.at(x, y).a * p.a / 255);
    return b;
}

struct Measured {
    std::vector<RichTextRun> runs;
    std::vector<Line> lines;
    float width = 0, height = 0;
};

Measured Layout(const TextLayout::Options& o, float scale, float fontScale, int boxW) {
    Measured m;
    if (o.richText) {
        m.runs = RichText::Parse(o.text, o.fontSize * fontScale, o.bold);
    } else {
        RichTextRun r;
        r.text = o.text;
        r.size = o.fontSize * fontScale;
        r.bold = o.bold;
        m.runs.push_back(r);
    }
    m.lines = Lines(Items(m.runs, scale, o.spriteSheet), static_cast<float>(boxW), o.wrap, o.lineSpacing);
    for (auto& l : m.lines) {
        m.width = std::max(m.width, l.width);
        m.height += l.height;
    }
    return m;
}

} // namespace

TextLayout::Options TextLayout::Options::Of(const Text& t) {
    Options o;
    o.text = t.text;
    o.fontSize = t.fontSize;
    o.alignment = t.alignment;
    o.bold = t.bold;
    o.wrap = t.wrap;
    o.richText = t.richText;
    o.autoSize = t.autoSize;
    o.lineSpacing = t.lineSpacing;
    o.color = t.color.WithAlpha(1);
    o.outlineWidth = t.outlineWidth;
    o.outlineColor = t.outlineColor;
    o.shadowOffset = t.shadowOffset;
    o.shadowColor = t.shadowColor;
    o.spriteSheet = t.spriteSheet;
    return o;
}

TextLayout::Result TextLayout::Render(const Options& o, float scale, int boxW, int boxH) {
    Result res;
    float fontScale = 1;
    Measured m = Layout(o, scale, fontScale, boxW);
    if (o.autoSize)
        for (int tries = 0; tries < 8 && fontScale > 0.5f && (m.height > boxH || m.width > boxW + 0.5f);
             ++tries) {
            float f = std::min(boxH / std::max(1.0f, m.height), boxW / std::max(1.0f, m.width));
            fontScale = std::max(0.5f, fontScale * std::clamp(f, 0.85f, 0.98f));
            m = Layout(o, scale, fontScale, boxW);
        }
    res.contentWidth = m.width;
    res.contentHeight = m.height;

    int outline = o.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(o.outlineWidth * scale))) : 0;
    int shadowX = static_cast<int>(std::lround(o.shadowOffset.x * scale));
    int shadowY = static_cast<int>(std::lround(-o.shadowOffset.y * scale));
    int pad = outline + std::max(std::abs(shadowX), std::abs(shadowY)) + 2;

    // vertical placement in the box
    int col = 1, row = 1; // 0 start, 1 middle, 2 end
    switch (o.alignment) {
    case Text::Align::TopLeft:
        col = 0, row = 0;
        break;
    case Text::Align::Top:
        col = 1, row = 0;
        break;
    case Text::Align::TopRight:
        col = 2, row = 0;
        break;
    case Text::Align::Left:
        col = 0, row = 1;
        break;
    case Text::Align::Center:
        col = 1, row = 1;
        break;
    case Text::Align::Right:
        col = 2, row = 1;
        break;
    case Text::Align::BottomLeft:
        col = 0, row = 2;
        break;
    case Text::Align::Bottom:
        col = 1, row = 2;
        break;
    case Text::Align::BottomRight:
        col = 2, row = 2;
        break;
    }
    float top = row == 0 ? 0 : (row == 1 ? (boxH - m.height) / 2 : boxH - m.height);
    int bx0 = std::min(0, static_cast<int>(std::floor(std::min(0.0f, (boxW - m.width) * col / 2.0f)))) - pad;
    int by0 = std::min(0, static_cast<int>(std::floor(top))) - pad;
    int bx1 = std::max(boxW, static_cast<int>(std::ceil(std::max(static_cast<float>(boxW), m.width)))) + pad;
    int by1 = std::max(boxH, static_cast<int>(std::ceil(top + m.height))) + pad;
    res.bitmap = Bitmap(bx1 - bx0, by1 - by0);
    res.offsetX = bx0;
    res.offsetY = by0;

    // three passes: shadow, outline, fill
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 0 && shadowX == 0 && shadowY == 0) continue;
        if (pass == 1 && outline == 0) continue;
        float y = top;
        for (auto& line : m.lines) {
            float x = col == 0 ? 0 : (col == 1 ? (boxW - line.width) / 2 : boxW - line.width);
            int baseline = static_cast<int>(std::lround(y + line.ascent * o.lineSpacing));
            size_t i = 0;
            while (i < line.items.size()) {
                const Item& it = line.items[i];
                if (it.sprite || !it.run) {
                    if (it.sprite && pass == 2) {
                        int h = static_cast<int>(std::lround(it.px * 1.15f));
                        int w =
                            static_cast<int>(std::lround(h * it.sprite->bitmap.width() /
                                                         std::max(1.0f, float(it.sprite->bitmap.height()))));
                        Bitmap icon = it.sprite->bitmap.Resized(std::max(1, w), std::max(1, h));
                        int iy = baseline - static_cast<int>(std::lround(it.px * 0.36f)) - h / 2;
                        res.bitmap.Draw(icon, static_cast<int>(std::lround(x + it.px * 0.04f)) - bx0,
                                        iy - by0);
                    } else if (it.sprite && pass == 0) {
                        int h = static_cast<int>(std::lround(it.px * 1.15f));
                        Bitmap icon = it.sprite->bitmap.Resized(std::max(1, h), std::max(1, h));
                        int iy = baseline - static_cast<int>(std::lround(it.px * 0.36f)) - h / 2;
                        res.bitmap.Draw(icon, static_cast<int>(std::lround(x)) + shadowX - bx0,
                                        iy + shadowY - by0, Color(0, 0, 0, o.shadowColor.a * 0.6f));
                    }
                    x += it.width;
                    ++i;
                    continue;
                }
                // join the words of one style into one string (keeps kerning and saves calls)
                std::string s;
                float w = 0;
                size_t j = i;
                while (j < line.items.size() && !line.items[j].sprite && line.items[j].run == it.run &&
                       line.items[j].px == it.px) {
                    s += line.items[j].text;
                    w += line.items[j].width;
                    ++j;
                }
                const RichTextRun& r = *it.run;
                TTF_Font* font = FontFor(r, it.px);
                int ascent = font ? TTF_FontAscent(font) : it.px;
                int gx = static_cast<int>(std::lround(x)) - bx0, gy = baseline - ascent - by0;
                Color fill = r.color.value_or(o.color);
                if (pass == 0) {
                    TTF_Font* f = outline ? FontFor(r, it.px, outline) : font;
                    int d = outline ? outline : 0;
                    res.bitmap.Draw(Glyphs(f, s, o.shadowColor), gx - d + shadowX, gy - d + shadowY);
                } else if (pass == 1) {
                    res.bitmap.Draw(Glyphs(FontFor(r, it.px, outline), s, o.outlineColor), gx - outline,
                                    gy - outline);
                } else {
                    res.bitmap.Draw(Glyphs(font, s, fill), gx, gy);
                    if (r.underline) {
                        int thick = std::max(1, it.px / 14);
                        int uy = baseline + std::max(1, it.px / 10) - by0;
                        Pixel p = Pixel::From(fill);
                        for (int yy = uy; yy < uy + thick; ++yy)
                            for (int xx = gx; xx < gx + static_cast<int>(w); ++xx)
                                res.bitmap.BlendPixel(xx, yy, p);
                    }
                }
                x += w;
                i = j;
            }
            y += line.height;
        }
    }
    return res;
}

} // namespace sp
