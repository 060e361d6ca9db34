#include "platform/render/TextLayout.h"
#include "platform/render/FontLibrary.h"
#include "support/TestWorld.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace sp::test {
namespace {

// Where the ink of the first line of a two-colour text is: the last column of the blue words
// and the first of the red ones.
struct FirstLine {
    int lastBlue = -1, firstRed = -1;
};

FirstLine Measure(const Bitmap& b) {
    auto inked = [&](int y) {
        for (int x = 0; x < b.width(); ++x)
            if (b.at(x, y).a > 128) return true;
        return false;
    };
    int top = 0;
    while (top < b.height() && !inked(top))
        ++top;
    int bottom = top;
    while (bottom < b.height() && inked(bottom))
        ++bottom;
    FirstLine line;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < b.width(); ++x) {
            Pixel p = b.at(x, y);
            if (p.a <= 128) continue;
            if (p.b > p.r) line.lastBlue = std::max(line.lastBlue, x);
            if (p.r > p.b && (line.firstRed < 0 || x < line.firstRed)) line.firstRed = x;
        }
    return line;
}

// The space before a colour tag keeps its room, on one line and wrapped: the words before the
// tag are drawn as one string, so the layout must give them the width that string takes.
TEST(TextLayout, TheSpaceBeforeAColourTagKeepsItsRoom) {
    TestWorld world;
    int space = 0, height = 0;
    TTF_Font* font = FontLibrary::Get(FontLibrary::Face::Regular, 24);
    ASSERT_NE(font, nullptr);
    TTF_SizeUTF8(font, " ", &space, &height);
    ASSERT_GT(space, 2);

    for (int boxWidth : {1000, 390}) {
        TextLayout::Options o;
        o.text = "Watch a short video to unlock <color=#FF0000>3 more cards</color>";
        o.color = Color(0, 0, 1, 1);
        o.alignment = Text::Align::TopLeft;
        TextLayout::Result r = TextLayout::Render(o, 0.5f, boxWidth, 200);
        EXPECT_GT(r.contentHeight, 0) << boxWidth;
        FirstLine line = Measure(r.bitmap);
        ASSERT_GE(line.lastBlue, 0) << boxWidth;
        ASSERT_GE(line.firstRed, 0) << boxWidth;
        EXPECT_GE(line.firstRed - line.lastBlue - 1, space / 2)
            << "box " << boxWidth << ": the red words start at column " << line.firstRed
            << ", the blue ones end at " << line.lastBlue;
    }
}

} // namespace
} // namespace sp::test
