/*
 * Feeds parsed rich text through LayoutText with the default font and checks the lines and runs
 * that come back. Widths are measured from the same font at run time, so the wrap limits hold
 * whatever its glyph sizes are. The tests cover where lines break, how sizes and colours split a
 * line into runs, and how runs of different sizes are placed.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Text without a size tag comes out at 30 pixels. A wrap of 0 means no width limit.
TextBlock Lay(std::string_view text, float wrap, bool rich = true)
{
    return LayoutText(ParseRichText(text, rich), 30, 1.0f, wrap, [](int px) { return DefaultFontAt(px); });
}

std::string LineText(const TextLine& line)
{
    std::string out;
    for (const TextRun& p : line.runs) out += p.text;
    return out;
}

TEST(TextLayout, WrapsChineseBetweenAnyCharactersAndLatinBetweenWords)
{
    ASSERT_NE(DefaultFontAt(30), nullptr);
    const float glyph = DefaultFontAt(30)->Measure("波").x;

    // A limit of 5.5 glyphs fits five, so the 15 characters make three lines of five.
    const TextBlock cjk = Lay("请阅读并同意隐私政策后开始游戏", glyph * 5.5f);
    ASSERT_EQ(cjk.lines.size(), 3u);
    EXPECT_EQ(LineText(cjk.lines[0]), "请阅读并同");
    EXPECT_EQ(LineText(cjk.lines[2]), "后开始游戏");
    // Half a pixel of slack absorbs rounding in the summed widths.
    for (const TextLine& line : cjk.lines) EXPECT_LE(line.width, glyph * 5.5f + 0.5f);

    const float word = DefaultFontAt(30)->Measure("alpha beta").x;
    const TextBlock latin = Lay("alpha beta gamma", word + 1.0f);
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(LineText(latin.lines[0]), "alpha beta"); // the break eats the space
    EXPECT_EQ(LineText(latin.lines[1]), "gamma");

    const TextBlock none = Lay("alpha beta gamma", 0.0f);
    EXPECT_EQ(none.lines.size(), 1u);
}

TEST(TextLayout, LineBreaksSizesAndColoursMakeLinesAndRuns)
{
    const TextBlock block = Lay("<color=\"white\">攻击力+5\n<size=15>(持有3星激活)</size></color>", 0.0f);
    ASSERT_EQ(block.lines.size(), 2u);
    ASSERT_EQ(block.lines[1].runs.size(), 1u);
    EXPECT_EQ(block.lines[1].runs[0].pixelSize, 15);
    EXPECT_EQ(block.lines[0].runs[0].pixelSize, 30);
    EXPECT_EQ(block.lines[0].runs[0].color, Color::White());
    EXPECT_LT(block.lines[1].height, block.lines[0].height);
    EXPECT_FLOAT_EQ(block.height, block.lines[0].height + block.lines[1].height);

    // Two faces on one line share the baseline: the small run sits lower.
    const TextBlock mixed = Lay("A<size=15>b</size>", 0.0f);
    ASSERT_EQ(mixed.lines.size(), 1u);
    ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
    EXPECT_GT(mixed.lines[0].runs[1].top, mixed.lines[0].runs[0].top);
    // The second run starts exactly where the first one's width ends.
    EXPECT_FLOAT_EQ(mixed.lines[0].runs[1].x, mixed.lines[0].runs[0].width);
}

} // namespace
} // namespace engine
