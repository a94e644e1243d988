#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine::test {
namespace {

// A canvas drawn offscreen: a red box and the wave label "第1波" in white on the
// black picture, each showing inside its own rectangle and nowhere else.
TEST(CanvasRender, ImageAndChineseLabelAreDrawnInTheirRectangles)
{
    UIWorld kit;
    RenderSystem* render = kit.world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend(540, 960)));
    ASSERT_NE(render->Backend().Renderer(), nullptr);

    // Box: 100 x 100 centred at screen (120, 780).
    GameObject* box = kit.Box("Box", {-150, 300}, {100, 100});
    box->GetComponent<Image>()->SetColor(Color::Red());

    // Label: 300 x 100 centred at screen (270, 480).
    GameObject* labelObject = GameObject::Create("Wave", &kit.canvasObject->transform());
    RectTransform* rt = labelObject->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 100});
    Text* label = labelObject->AddComponent<Text>();
    label->SetText("第1波");
    label->SetFontSize(60);
    label->SetColor(Color::White());

    kit.world.Tick(kFrame);
    ASSERT_GE(render->FramesDrawn(), 1u);
    const RenderBackend& backend = render->Backend();
    const Rgba black = ToRgba(Color::Black());

    EXPECT_TRUE(Near(PixelAtScreen(backend, 120, 780), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(PixelAtScreen(backend, 120, 836), black)); // just above the box
    EXPECT_TRUE(Near(PixelAtScreen(backend, 176, 780), black)); // just right of it

    int litInside = 0;
    int litOutside = 0;
    for (int y = 380; y < 580; ++y) {
        for (int x = 60; x < 480; ++x) {
            const bool inside = x >= 120 && x < 420 && y >= 430 && y < 530;
            if (!Near(PixelAtScreen(backend, x, y), black, 20)) {
                (inside ? litInside : litOutside) += 1;
            }
        }
    }
    // Three glyphs at 60 px leave hundreds of lit pixels.
    EXPECT_GT(litInside, 300);
    EXPECT_EQ(litOutside, 0);

    // The label's pixels sit in the middle of its rectangle (centred alignment).
    int left = 540;
    int right = 0;
    for (int x = 120; x < 420; ++x) {
        for (int y = 430; y < 530; ++y) {
            if (!Near(PixelAtScreen(backend, x, y), black, 20)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR(0.5f * static_cast<float>(left + right), 270.0f, 6.0f);
}

TEST(CanvasRender, LaterSiblingsCoverEarlierOnesAndDisabledLooksAreTinted)
{
    UIWorld kit;
    RenderSystem* render = kit.world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend(540, 960)));
    GameObject* under = kit.Box("Under", {0, 0}, {200, 200});
    under->GetComponent<Image>()->SetColor(Color::Red());
    GameObject* over = kit.Box("Over", {50, 0}, {200, 200});
    over->GetComponent<Image>()->SetColor(Color::Blue());
    kit.world.Tick(kFrame);
    const RenderBackend& backend = render->Backend();
    EXPECT_TRUE(Near(PixelAtScreen(backend, 200, 480), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(PixelAtScreen(backend, 300, 480), ToRgba(Color::Blue())));

    over->GetComponent<Image>()->SetTint(Color(0.5f, 0.5f, 0.5f, 1.0f));
    over->transform().SetAsFirstSibling();
    kit.world.Tick(kFrame);
    EXPECT_TRUE(Near(PixelAtScreen(backend, 300, 480), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(PixelAtScreen(backend, 400, 480), ToRgba(Color(0, 0, 0.5f))));
}

// A plain child (no RectTransform) covers its parent's rectangle wherever the
// parent's pivot lies: a card hung by its top-left corner, with a fill and a
// touch area below it that carry no rectangle of their own, is drawn and
// touched on the card and not a pivot's offset away from it.
TEST(CanvasRender, PlainChildrenCoverTheirParentWhateverItsPivot)
{
    struct Case {
        const char* what;
        Vector2 pivot;
    };
    const Case cases[] = {{"top-left", {0, 1}}, {"bottom-right", {1, 0}}, {"centre", {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        UIWorld kit;
        RenderSystem* render = kit.world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend(540, 960)));
        // The card: 200 x 100 covering screen x 100..300, y 600..700, whatever its pivot.
        GameObject* card = GameObject::Create("Card", &kit.canvasObject->transform());
        RectTransform* rt = card->AddComponent<RectTransform>();
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition({-70.0f + 200.0f * (c.pivot.x - 0.5f), 170.0f + 100.0f * (c.pivot.y - 0.5f)});
        GameObject* holder = GameObject::Create("Holder", &card->transform());
        GameObject* fill = GameObject::Create("Fill", &holder->transform());
        fill->AddComponent<Image>()->SetColor(Color::Green());

        kit.world.Tick(kFrame);
        const UIRect cardRect = RectTransform::RectOf(card->transform());
        const UIRect fillRect = RectTransform::RectOf(fill->transform());
        EXPECT_EQ(fillRect.Min(), cardRect.Min()) << c.what;
        EXPECT_EQ(fillRect.Size(), cardRect.Size()) << c.what;

        const RenderBackend& backend = render->Backend();
        const Rgba green = ToRgba(Color::Green());
        const Rgba black = ToRgba(Color::Black());
        for (const Vector2 inside : {Vector2{105, 605}, Vector2{295, 695}, Vector2{200, 650}}) {
            EXPECT_TRUE(Near(PixelAtScreen(backend, static_cast<int>(inside.x), static_cast<int>(inside.y)), green))
                << c.what << " at " << inside.x << ", " << inside.y;
            EXPECT_EQ(kit.ui->Raycast(inside), fill) << c.what << " at " << inside.x << ", " << inside.y;
        }
        for (const Vector2 outside : {Vector2{95, 650}, Vector2{305, 650}, Vector2{200, 595}, Vector2{200, 705}}) {
            EXPECT_TRUE(Near(PixelAtScreen(backend, static_cast<int>(outside.x), static_cast<int>(outside.y)), black))
                << c.what << " at " << outside.x << ", " << outside.y;
            EXPECT_EQ(kit.ui->Raycast(outside), nullptr) << c.what << " at " << outside.x << ", " << outside.y;
        }
    }
}

// Filled shapes are whole: the triangles a circle or star is drawn from leave no
// unlit seam between them (a coin icon with a hairline cut through it), at any
// size and place, opaque or see-through.
TEST(CanvasRender, FilledShapesHaveNoSeams)
{
    struct Case {
        const char* what;
        Shape shape;
        Vector2 centre; // screen pixels
        float size;
        float alpha;
    };
    const Case cases[] = {
        {"coin", Shape::Circle, {44, 905}, 40, 1},
        {"odd-sized circle", Shape::Circle, {200.5f, 300.5f}, 61, 1},
        {"large circle", Shape::Circle, {270, 480}, 300, 1},
        {"see-through joystick base", Shape::Circle, {270, 240}, 200, 0.5f},
        {"diamond", Shape::Diamond, {400, 700}, 90, 1},
    };
    for (const Case& c : cases) {
      // Whether anything (here a triangle of three) was drawn before it in the frame.
      for (const bool after : {false, true}) {
        UIWorld kit;
        RenderSystem* render = kit.world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend(540, 960)));
        if (after) {
            kit.Box("Before", {-250, -460}, {20, 20})->GetComponent<Image>()->SetSprite(
                Sprite{"Before", Shape::Triangle, Color::White()});
        }
        GameObject* icon = kit.Box(c.what, c.centre - Vector2{270, 480}, {c.size, c.size});
        Image* image = icon->GetComponent<Image>();
        image->SetColor(Color(1, 1, 1, c.alpha));
        image->SetSprite(Sprite{"Icon", c.shape, Color::White()});
        kit.world.Tick(kFrame);
        const Rgba expected = ToRgba(Color(c.alpha, c.alpha, c.alpha, 1));
        // Every pixel well inside the shape (its inscribed circle, less a pixel) is lit alike.
        const float inner = (c.shape == Shape::Diamond ? 0.35f : 0.5f) * c.size - 1.5f;
        int holes = 0;
        for (int y = static_cast<int>(c.centre.y - inner); y <= static_cast<int>(c.centre.y + inner); ++y) {
            for (int x = static_cast<int>(c.centre.x - inner); x <= static_cast<int>(c.centre.x + inner); ++x) {
                const Vector2 d{static_cast<float>(x) + 0.5f - c.centre.x, static_cast<float>(y) + 0.5f - c.centre.y};
                if (d.Magnitude() > inner) continue;
                holes += Near(PixelAtScreen(render->Backend(), x, y), expected, 3) ? 0 : 1;
            }
        }
        EXPECT_EQ(holes, 0) << c.what << (after ? ", after a triangle" : "");
      }
    }
}

// What keeps a filled shape whole on every renderer, window or offscreen: its
// triangles meet at exactly the same corners (no shifted copies leaving a
// sliver between them), while each differs in colour from the one before, so
// the software renderer never takes two of them for a rectangle.
TEST(CanvasRender, FilledShapesMeetAtExactCornersAndNeighboursDifferInColour)
{
    std::unique_ptr<RenderBackend> backend = CreateOffscreenBackend(540, 960);
    ASSERT_NE(backend->Renderer(), nullptr);
    for (const Shape shape : {Shape::Circle, Shape::Star, Shape::Diamond, Shape::Box}) {
        DrawContext draw(backend->Renderer(), 540, 960);
        const Vector2 centre{44, 55};
        draw.FillShape(shape, centre, {40, 0}, {0, -40}, Color(1, 0.78f, 0.2f, 1));
        const std::span<const SDL_Vertex> v = draw.PendingVertices();
        ASSERT_GE(v.size(), 12u) << static_cast<int>(shape);
        const std::size_t triangles = v.size() / 3;
        for (std::size_t t = 0; t < triangles; ++t) {
            const SDL_Vertex* tri = &v[3 * t];
            const SDL_Vertex* next = &v[3 * ((t + 1) % triangles)];
            EXPECT_EQ(tri[0].position.x, centre.x) << static_cast<int>(shape) << " triangle " << t;
            EXPECT_EQ(tri[0].position.y, centre.y) << static_cast<int>(shape) << " triangle " << t;
            EXPECT_EQ(tri[2].position.x, next[1].position.x) << static_cast<int>(shape) << " triangle " << t;
            EXPECT_EQ(tri[2].position.y, next[1].position.y) << static_cast<int>(shape) << " triangle " << t;
            if (t + 1 < triangles) {
                const SDL_Color a = tri[0].color;
                const SDL_Color b = next[0].color;
                EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                    << static_cast<int>(shape) << " triangle " << t;
                EXPECT_LE(std::abs(static_cast<int>(a.b) - static_cast<int>(b.b)), 1);
            }
        }
    }
}

} // namespace
} // namespace engine::test
