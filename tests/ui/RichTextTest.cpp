#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

using Kind = RichTextRun::Kind;

RichTextRun T(std::string text, float size = 40, std::optional<Color> color = std::nullopt, bool u = false,
              bool b = false) {
    RichTextRun r;
    r.text = std::move(text);
    r.size = size;
    r.color = color;
    r.underline = u;
    r.bold = b;
    return r;
}
RichTextRun Icon(int index, float size = 40, std::optional<Color> color = std::nullopt) {
    RichTextRun r;
    r.kind = Kind::Sprite;
    r.spriteIndex = index;
    r.size = size;
    r.color = color;
    return r;
}
RichTextRun Break(float size = 40) {
    RichTextRun r;
    r.kind = Kind::LineBreak;
    r.size = size;
    return r;
}

struct Case {
    const char* name;
    const char* text;
    std::vector<RichTextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheRuns) {
    const Case& c = GetParam();
    auto runs = RichText::Parse(c.text, 40);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], c.runs[i]) << c.text << " run " << i << " '" << runs[i].text << "'";
}

const Color Red = Color::Hex(0xFF0000), Yellow = Color::Hex(0xFFFF00);

INSTANTIATE_TEST_SUITE_P(
    EveryTag, RichTextParse,
    ::testing::Values(
        Case{"plain", "Hello world", {T("Hello world")}},
        Case{"sprite", "<sprite index=10>0.50 ", {Icon(10), T("0.50 ")}},
        Case{"sprite_short_and_quoted", "<sprite=3><sprite index=\"7\">", {Icon(3), Icon(7)}},
        Case{"reward_list",
             "<sprite index=1>5000 <sprite index=6>2 ",
             {Icon(1), T("5000 "), Icon(6), T("2 ")}},
        Case{"color_name",
             "Please wait <color=yellow>3s</color> to get another pack.",
             {T("Please wait "), T("3s", 40, Yellow), T(" to get another pack.")}},
        Case{"color_hex", "<color=#FF0000>a</color><color=#f00>b</color>", {T("ab", 40, Red)}},
        Case{"color_hex_alpha", "<color=#FF000080>x", {T("x", 40, Color::Hex(0xFF000080, true))}},
        Case{"color_nested",
             "<color=red>a<color=yellow>b</color>c</color>d",
             {T("a", 40, Red), T("b", 40, Yellow), T("c", 40, Red), T("d")}},
        Case{"icon_takes_colour", "<color=red><sprite index=2></color>", {Icon(2, 40, Red)}},
        Case{"size_absolute", "<size=65>You unlocked an empty slot.", {T("You unlocked an empty slot.", 65)}},
        Case{"size_relative",
             "<size=50%>a</size><size=+10>b</size><size=-10>c</size><size=2em>d</size>e",
             {T("a", 20), T("b", 50), T("c", 30), T("d", 80), T("e")}},
        Case{"size_nested",
             "<size=60>a<size=70>b</size>c</size>d",
             {T("a", 60), T("b", 70), T("c", 60), T("d")}},
        Case{"underline", "<u>under</u> not", {T("under", 40, std::nullopt, true), T(" not")}},
        Case{"bold", "<b>big</b> deal", {T("big", 40, std::nullopt, false, true), T(" deal")}},
        Case{"line_breaks", "one\ntwo<br>three", {T("one"), Break(), T("two"), Break(), T("three")}},
        Case{"case_insensitive",
             "<COLOR=RED>a</Color><U>b</U>",
             {T("a", 40, Red), T("b", 40, std::nullopt, true)}},
        Case{"unknown_tag_stays", "a <i>b</i> c", {T("a <i>b</i> c")}},
        Case{"malformed_stays",
             "1 < 2 and <color=nope>x</color> <size=abc>y <sprite index=-1>",
             {T("1 < 2 and <color=nope>x <size=abc>y <sprite index=-1>")}},
        Case{"unclosed_bracket", "a <color=red", {T("a <color=red")}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(RichText, ParsesColours) {
    EXPECT_EQ(RichText::ParseColor("red"), Red);
    EXPECT_EQ(RichText::ParseColor("\"white\""), Color::White());
    EXPECT_EQ(RichText::ParseColor("#00ff00"), Color::Hex(0x00FF00));
    EXPECT_EQ(RichText::ParseColor("#0F08"), Color::Hex(0x00FF0088, true));
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("reddish"));
}

TEST(RichText, PlainTextDropsTags) {
    EXPECT_EQ(RichText::PlainText(RichText::Parse("<sprite index=1> <b>5</b>\n<u>x</u>", 10)), " 5\nx");
}

} // namespace
} // namespace sp::test
