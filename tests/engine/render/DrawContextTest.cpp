/*
 * Draws rectangles, shapes, strips and text into small pictures and reads pixels back to check
 * what was covered and in which colour. Drawing goes through a DrawContext on a backend's
 * renderer, and Flush has to come before pixels are read, because fills are batched. Two
 * orientations meet here: drawing coordinates have y running down from the top, while
 * PixelAtScreen takes y running up from the bottom. Creating a backend also sets the static Screen
 * size. The remaining tests cover refused sizes, font loading, the lifetime of cached text, and
 * whether a window and an offscreen surface give equal pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "engine/input/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"
#include "tests/engine/render/PixelProbe.h"

namespace engine {
namespace {

using test::Near;
using test::PixelAtScreen;
using test::Rgba;
using test::ToRgba;

// Covers the whole path from drawing to a file: the PNG is loaded again to check its size, while
// the colours are read from the backend itself.
TEST(RenderBackend, OffscreenSetsScreenAndWritesPng)
{
    auto backend = CreateOffscreenBackend(64, 48);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Kind(), BackendKind::Offscreen);
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 48);

    DrawContext draw(backend->Renderer(), 64, 48);
    draw.Clear(Color(0.0f, 0.0f, 1.0f));
    draw.FillRect(0, 0, 8, 8, Color::Red()); // top-left corner of the picture
    draw.Flush();
    backend->Present();

    const auto file = std::filesystem::temp_directory_path() / "render_backend_test.png";
    ASSERT_TRUE(backend->SavePng(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 48);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);

    // Screen row 45 of 48 is row 47 - 45 = 2 from the top, inside the red 8 by 8 corner.
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 2, 45), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 30, 20), ToRgba(Color(0.0f, 0.0f, 1.0f))));
}

// A refused size gives a null backend, so callers have to check the result. The backend without a
// picture is held to the same rule.
TEST(RenderBackend, SizesOutOfRangeAreRefused)
{
    EXPECT_EQ(CreateOffscreenBackend(0, 10), nullptr);
    EXPECT_EQ(CreateOffscreenBackend(10, -1), nullptr);
    EXPECT_EQ(CreateNoneBackend(0, 0), nullptr);
}

// Without a renderer there is nothing to save, so SavePng returns false and must leave no file
// behind. Screen still gets the default size, so code that asks for it has usable numbers.
TEST(RenderBackend, NoneHasNoRendererAndNoPicture)
{
    auto backend = CreateNoneBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Renderer(), nullptr);
    EXPECT_EQ(OffscreenSurface(*backend), nullptr);
    EXPECT_FALSE(backend->SavePng(std::filesystem::temp_directory_path() / "never_written.png"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "never_written.png"));
    EXPECT_EQ(Screen::Width(), kDefaultScreenWidth);
    EXPECT_EQ(Screen::Height(), kDefaultScreenHeight);
}

// Each shape filled into a 40x40 box at the picture's centre: its centre is covered, a point
// just outside its outline is not.
TEST(DrawContext, ShapesCoverTheirOutline)
{
    struct Case {
        Shape shape;
        int insideX, insideY;   // offsets from the centre, screen orientation (y up)
        int outsideX, outsideY;
    };
    // The outside points lie within or near the 40 by 40 box, so a shape filled as its bounding
    // box would fail. For the diamond, 15 + 15 = 30 is past the limit of 20; the triangle is only
    // a few pixels wide at 15 above its centre.
    const Case cases[] = {
        {Shape::Circle, 0, 18, 15, 15},   // (15,15) lies outside radius 20
        {Shape::Box, 18, 18, 22, 0},
        {Shape::Triangle, 0, 18, 15, 15}, // apex up: upper corners are empty
        {Shape::Diamond, 0, 18, 15, 15},
        {Shape::Star, 0, 14, 0, -16},     // between the two lower points
        {Shape::Capsule, 0, 18, 19, 19},
    };
    // Shared by all the cases; the Clear in each one wipes the previous shape.
    auto backend = CreateOffscreenBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        DrawContext draw(backend->Renderer(), 100, 100);
        draw.Clear(Color::Black());
        // Half as wide as it is tall, because a capsule with equal sides would be just a circle.
        const float width = c.shape == Shape::Capsule ? 20.0f : 40.0f;
        // The two vectors are the shape's full width and height. The height points to negative y,
        // which is up in drawing coordinates, so the triangle's apex and the star's tip face the
        // top.
        draw.FillShape(c.shape, {50.0f, 50.0f}, {width, 0.0f}, {0.0f, -40.0f}, Color::Green());
        draw.Flush();
        EXPECT_TRUE(Near(PixelAtScreen(*backend, 50, 50), ToRgba(Color::Green())));
        const int ix = c.shape == Shape::Capsule ? 0 : c.insideX;
        EXPECT_TRUE(Near(PixelAtScreen(*backend, 50 + ix, 50 + c.insideY), ToRgba(Color::Green())));
        EXPECT_TRUE(Near(PixelAtScreen(*backend, 50 + c.outsideX, 50 + c.outsideY), ToRgba(Color::Black())));
    }
}

// The first box is centred at (-50, -50) and reaches only to -45, wholly outside the picture, so
// it adds no triangles. The count is up to date as soon as FillShape returns, without a Flush.
TEST(DrawContext, ManyShapesGoOutInOneBatchAndOffscreenOnesCostNothing)
{
    auto backend = CreateOffscreenBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    DrawContext draw(backend->Renderer(), 100, 100);
    draw.FillShape(Shape::Box, {-50.0f, -50.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, Color::White());
    EXPECT_EQ(draw.TrianglesDrawn(), 0u);
    draw.FillShape(Shape::Box, {50.0f, 50.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, Color::White());
    EXPECT_EQ(draw.TrianglesDrawn(), 4u); // a fan over four edges
}

TEST(DrawContext, StripPaintsABandAlongItsPoints)
{
    auto backend = CreateOffscreenBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    DrawContext draw(backend->Renderer(), 100, 100);
    draw.Clear(Color::Black());
    // Each point has its own position, width and colour; here both ends match, so the band is even
    // and plain red.
    const StripPoint points[] = {{{10.0f, 50.0f}, 6.0f, Color::Red()}, {{90.0f, 50.0f}, 6.0f, Color::Red()}};
    draw.Strip(points, false);
    draw.Flush();
    // Screen y = 49 is row 50 from the top, on the line itself. Screen y = 40 is row 59, clear of
    // the band, and x = 5 lies before the first point, where the strip must not reach.
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 50, 49), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 50, 40), ToRgba(Color::Black())));
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 5, 49), ToRgba(Color::Black())));
}

// Opaque and translucent fills go out in separate runs; the order stays as drawn and the
// translucent ones still blend with what lies under them.
TEST(DrawContext, TranslucentFillsBlendOverEarlierOpaqueOnes)
{
    auto backend = CreateOffscreenBackend(100, 100);
    ASSERT_NE(backend, nullptr);
    DrawContext draw(backend->Renderer(), 100, 100);
    draw.Clear(Color::Black());
    draw.FillRect(0, 0, 100, 100, Color::Blue());
    draw.FillRect(0, 0, 50, 100, Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Three layers leave three zones: x = 75 has blue only, x = 40 has red over blue, and x = 10
    // has all of them. Drawing all opaque fills first would put the red over this green.
    draw.FillRect(0, 0, 25, 100, Color::Green()); // opaque again, on top of both
    draw.Flush();
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 75, 50), ToRgba(Color::Blue())));
    // Half red over blue gives 0.5 * 255 = 127.5 in both channels; the tolerance of 3 allows for
    // rounding.
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 40, 50), Rgba{128, 0, 127, 255}, 3));
    EXPECT_TRUE(Near(PixelAtScreen(*backend, 10, 50), ToRgba(Color::Green())));
}

TEST(TextCache, DrawsChineseTextAndReusesTheTexture)
{
    auto font = Font::Default(24);
    ASSERT_NE(font, nullptr);
    // Asking for the same size again returns the same font object.
    EXPECT_EQ(font, Font::Default(24));
    const Vector2 size = font->Measure("第 1 波");
    EXPECT_GT(size.x, 20.0f);
    EXPECT_GT(size.y, 10.0f);

    auto backend = CreateOffscreenBackend(200, 60);
    ASSERT_NE(backend, nullptr);
    // Declared after the backend and before the context, so it is destroyed while the renderer
    // still exists and after the context that was given its address.
    TextCache cache(backend->Renderer());
    DrawContext draw(backend->Renderer(), 200, 60, &cache);
    draw.Clear(Color::Black());
    const Vector2 drawn = draw.DrawText(*font, "第 1 波", {0.0f, 0.0f}, Color::White());
    draw.DrawText(*font, "第 1 波", {0.0f, 30.0f}, Color::Yellow());
    draw.Flush();
    EXPECT_GT(drawn.x, 0.0f);
    // Two draws in different colours leave one entry, so the colour is not part of what tells
    // cached texts apart.
    EXPECT_EQ(cache.Size(), 1u);

    int lit = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // White and yellow are both full in red, so this one channel finds the pixels of
            // either line.
            lit += PixelAtScreen(*backend, x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20);

    // The inclusive bound makes kKeepFrames + 1 calls, enough frames without use for the entry to
    // be dropped.
    for (uint64_t i = 0; i <= TextCache::kKeepFrames; ++i) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 0u);
}

// Both failures come back as null. The second uses the default font's path, so the size of 0 is
// what gets refused.
TEST(Font, MissingFileAndBadSizeAreErrors)
{
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", 12), nullptr);
    EXPECT_EQ(Font::Load(kDefaultFontPath, 0), nullptr);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The window and the offscreen surface share the drawing code: one frame drawn into each
// comes out the same, pixel for pixel.
TEST(RenderBackend, WindowAndOffscreenMakeTheSamePicture)
{
    auto window = CreateWindowBackend({"test", 120, 80, false});
    // A machine without a display cannot open a window, so the test is skipped there rather than
    // failed.
    if (!window) {
        GTEST_SKIP() << "no video driver for a window here";
    }
    auto offscreen = CreateOffscreenBackend(120, 80);
    ASSERT_NE(offscreen, nullptr);
    const auto dir = std::filesystem::temp_directory_path();
    for (RenderBackend* backend : {window.get(), offscreen.get()}) {
        DrawContext draw(backend->Renderer(), 120, 80);
        draw.Clear(Color(0.1f, 0.2f, 0.3f));
        // A tilted, translucent star gives slanted edges and blending, and the strip below widens
        // while fading out, so differences in rasterising or interpolation would show.
        draw.FillShape(Shape::Star, {60.0f, 40.0f}, {50.0f, 10.0f}, {-10.0f, -50.0f}, Color(1.0f, 0.5f, 0.0f, 0.8f));
        const StripPoint strip[] = {{{5.0f, 5.0f}, 4.0f, Color::White()}, {{115.0f, 75.0f}, 8.0f, Color::Clear()}};
        draw.Strip(strip, false);
        draw.Flush();
        backend->Present();
        ASSERT_TRUE(backend->SavePng(dir / (backend == window.get() ? "same_window.png" : "same_offscreen.png")));
    }
    SDL_Surface* a = IMG_Load((dir / "same_window.png").string().c_str());
    SDL_Surface* b = IMG_Load((dir / "same_offscreen.png").string().c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both pictures are brought to one 32-bit format, whatever the loader chose, so that a pixel
    // can be compared as a single integer.
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(ca->w, cb->w);
    ASSERT_EQ(ca->h, cb->h);
    int differing = 0;
    for (int y = 0; y < ca->h; ++y) {
        // Rows are found through pitch, which counts bytes and may be larger than width * 4.
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
        for (int x = 0; x < ca->w; ++x) {
            // Alpha is forced to full on both sides, so only colour counts: 0x00102030 and
            // 0xFF102030 are equal here.
            differing += (ra[x] | 0xFF000000u) != (rb[x] | 0xFF000000u) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    for (SDL_Surface* s : {a, b, ca, cb}) {
        SDL_FreeSurface(s);
    }
    std::filesystem::remove(dir / "same_window.png");
    std::filesystem::remove(dir / "same_offscreen.png");
}

} // namespace
} // namespace engine
