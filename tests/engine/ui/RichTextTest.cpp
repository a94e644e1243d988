/*
 * Runs ParseRichText over small markup strings and compares the spans it returns, each a piece of
 * text with an optional colour and an optional size. Joined glues the span texts back together, so
 * a table can check the visible text and the span count separately. Further tests look at the
 * attributes inside nested tags, at the mode where markup is plain text, and at ParseRichTextColor
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

std::string Joined(const std::vector<TextSpan>& spans)
{
    std::string out;
    for (const TextSpan& s : spans) out += s.text;
    return out;
}

TEST(RichText, TheSubsetIsReadAndEverythingElseShowsAsWritten)
{
    struct Case {
        const char* source;
        const char* shown;
        std::size_t spans;
    };
    // A tag that cannot be read stays visible, but a closing tag is dropped even with no opener:
    // "<color=nocolor>x</color>" shows "<color=nocolor>x".
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<color=#ff0000>red</color> rest", "red rest", 2},
        {"<color=\"white\">攻击\n<size=24>(攻击到达3)\n</size></color>", "攻击\n(攻击到达3)\n", 2},
        {"<COLOR='blue'>x</COLOR>", "x", 1},
        {"<b>bold</b>", "<b>bold</b>", 1},
        {"<color=nocolor>x</color>", "<color=nocolor>x", 1},
        {"<size=0>x</size>", "<size=0>x", 1},
        {"a < b > c", "a < b > c", 1},
        {"</color>stray", "stray", 1},
        {"unclosed <color=#00ff00", "unclosed <color=#00ff00", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const std::vector<TextSpan> spans = ParseRichText(c.source, true);
        EXPECT_EQ(Joined(spans), c.shown) << c.source;
        EXPECT_EQ(spans.size(), c.spans) << c.source;
    }
}

TEST(RichText, SpansCarryTheirColourAndSizeAndTagsNest)
{
    const auto spans = ParseRichText("a<color=#00ff0080>b<size=40px>c</size>d</color>e", true);
    // Fatal on purpose, because the lines below index up to spans[4].
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_FALSE(spans[0].color.has_value());
    ASSERT_TRUE(spans[1].color.has_value());
    // The hex digits 80 are 128, so alpha is 128/255.
    EXPECT_EQ(*spans[1].color, Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_FALSE(spans[1].size.has_value());
    EXPECT_EQ(spans[2].size, 40);
    // The inner size tag adds to the colour around it instead of replacing it.
    EXPECT_EQ(spans[2].color, spans[1].color);
    EXPECT_FALSE(spans[3].size.has_value());
    EXPECT_TRUE(spans[3].color.has_value());
    EXPECT_FALSE(spans[4].color.has_value());
}

TEST(RichText, LiteralModeNeverInterpretsMarkup)
{
    const auto spans = ParseRichText("<color=red>Nick</color>", false);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<color=red>Nick</color>");
    EXPECT_FALSE(spans[0].color.has_value());
}

TEST(RichText, ColourNamesTheGameUses)
{
    EXPECT_EQ(ParseRichTextColor("\"blue\""), Color(0, 0, 1, 1));
    EXPECT_EQ(ParseRichTextColor("red"), Color(1, 0, 0, 1));
    EXPECT_TRUE(ParseRichTextColor("purple").has_value());
    EXPECT_EQ(ParseRichTextColor("black"), Color(0, 0, 0, 1));
    // Five digits are refused here, and so is a g, which is no hex digit.
    EXPECT_FALSE(ParseRichTextColor("#12345").has_value());
    EXPECT_FALSE(ParseRichTextColor("#gg0000").has_value());
}

} // namespace
} // namespace engine
