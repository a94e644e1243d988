#include <gtest/gtest.h>

#include <memory>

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

} // namespace
} // namespace engine::test
