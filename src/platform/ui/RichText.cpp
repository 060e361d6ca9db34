#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sp {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> Number(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> Integer(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

struct Style {
    std::optional<Color> color;
    float size;
    bool underline;
    bool bold;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    std::string v = Lower(Unquote(value));
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named names[] = {{"black", 0x000000},     {"blue", 0x0000FF},   {"green", 0x00FF00},
                                  {"orange", 0xFF8000},    {"purple", 0xA020F0}, {"red", 0xFF0000},
                                  {"white", 0xFFFFFF},     {"yellow", 0xFFFF00}, {"grey", 0x808080},
                                  {"gray", 0x808080},      {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
                                  {"lightblue", 0xADD8E6}, {"gold", 0xFFD700},   {"pink", 0xFFC0CB}};
    for (auto& n : names)
        if (v == n.name) return Color::Hex(n.rgb);
    if (v.size() < 2 || v[0] != '#') return std::nullopt;
    std::string hex = v.substr(1);
    if (!std::all_of(hex.begin(), hex.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        for (char c : hex)
            wide += std::string(2, c);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value32 = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    return Color::Hex(value32, hex.size() == 8);
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, float baseSize, bool baseBold) {
    std::vector<RichTextRun> runs;
    std::vector<Style> stack{{std::nullopt, baseSize, false, baseBold}};
    // each tag kind pops its own kind: keep separate stacks of the values it changed
    std::vector<std::optional<Color>> colors;
    std::vector<float> sizes;
    int underline = 0, bold = 0;
    Style style = stack.front();

    auto appendText = [&](std::string_view chars) {
        if (chars.empty()) return;
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.kind == RichTextRun::Kind::Text && last.color == style.color &&
                last.size == style.size && last.underline == style.underline && last.bold == style.bold) {
                last.text += chars;
                return;
            }
        }
        RichTextRun r;
        r.text = std::string(chars);
        r.color = style.color;
        r.size = style.size;
        r.underline = style.underline;
        r.bold = style.bold;
        runs.push_back(std::move(r));
    };
    auto lineBreak = [&] {
        RichTextRun r;
        r.kind = RichTextRun::Kind::LineBreak;
        r.size = style.size;
        runs.push_back(r);
    };

    // Applies a tag; false when it is not one of ours (it then stays as text).
    auto apply = [&](std::string_view body) -> bool {
        std::string_view trimmed = Trim(body);
        std::string lower = Lower(trimmed);
        auto eq = lower.find('=');
        std::string name = Lower(Trim(std::string_view(lower).substr(0, std::min(eq, lower.find(' ')))));
        std::string_view value = eq == std::string::npos ? std::string_view() : trimmed.substr(eq + 1);
        if (lower == "br" || lower == "br/" || lower == "br /") {
            lineBreak();
            return true;
        }
        if (lower == "u") return ++underline, style.underline = true, true;
        if (lower == "/u") {
            if (underline > 0 && --underline == 0) style.underline = false;
            return true;
        }
        if (lower == "b") return ++bold, style.bold = true, true;
        if (lower == "/b") {
            if (bold > 0 && --bold == 0) style.bold = baseBold;
            return true;
        }
        if (lower == "/color") {
            style.color = colors.empty() ? std::nullopt : colors.back();
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (lower == "/size") {
            style.size = sizes.empty() ? baseSize : sizes.back();
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        if (name == "color" && eq != std::string::npos) {
            auto c = ParseColor(value);
            if (!c) return false;
            colors.push_back(style.color);
            style.color = c;
            return true;
        }
        if (name == "size" && eq != std::string::npos) {
            std::string v = Lower(Unquote(value));
            std::optional<float> size;
            if (!v.empty() && v.back() == '%') {
                if (auto n = Number(std::string_view(v).substr(0, v.size() - 1))) size = baseSize * *n / 100;
            } else if (v.size() > 2 && v.ends_with("em")) {
                if (auto n = Number(std::string_view(v).substr(0, v.size() - 2))) size = baseSize * *n;
            } else if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
                if (auto n = Number(std::string_view(v).substr(1)))
                    size = baseSize + (v[0] == '+' ? *n : -*n);
            } else {
                size = Number(v);
            }
            if (!size || *size <= 0) return false;
            sizes.push_back(style.size);
            style.size = *size;
            return true;
        }
        if (name == "sprite") {
            RichTextRun r;
            r.kind = RichTextRun::Kind::Sprite;
            r.size = style.size;
            r.color = style.color;
            std::string_view rest = Trim(trimmed.substr(6));
            if (!rest.empty() && rest.front() == '=') {
                auto idx = Integer(Unquote(rest.substr(1)));
                if (!idx) return false;
                r.spriteIndex = *idx;
            } else {
                std::string restLower = Lower(rest);
                auto pos = restLower.find('=');
                if (pos == std::string::npos) return false;
                std::string key = Lower(Trim(rest.substr(0, pos)));
                std::string_view val = Unquote(rest.substr(pos + 1));
                if (key == "index") {
                    auto idx = Integer(val);
                    if (!idx) return false;
                    r.spriteIndex = *idx;
                } else if (key == "name" && !val.empty()) {
                    r.spriteName = std::string(val);
                } else {
                    return false;
                }
            }
            runs.push_back(std::move(r));
            return true;
        }
        return false;
    };

    size_t i = 0, textStart = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            appendText(text.substr(textStart, i - textStart));
            lineBreak();
            textStart = ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                std::string_view before = text.substr(textStart, i - textStart);
                Style saved = style;
                // apply after flushing the text written before the tag in the old style
                appendText(before);
                if (apply(text.substr(i + 1, close - i - 1))) {
                    textStart = i = close + 1;
                    continue;
                }
                style = saved;
                textStart = i; // not a tag of ours: keep it as characters
            }
        }
        ++i;
    }
    appendText(text.substr(textStart));
    return runs;
}

std::string RichText::PlainText(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (r.kind == RichTextRun::Kind::Text) out += r.text;
        if (r.kind == RichTextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

} // namespace sp
