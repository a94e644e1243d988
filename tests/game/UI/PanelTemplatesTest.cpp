#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "game/UI/UIElementController.h"
#include "game/Utils/EventManager.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/game/UI/PanelFixture.h"

namespace game::uitest {
namespace {

using engine::test::Near;
using engine::test::PixelAtScreen;
using engine::test::Rgba;

const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// The game's own UI templates load cleanly and work together: the scene's UI
// object finds its canvas, damage numbers come out of it, the button shows its
// two states.
TEST(PanelTemplates, TheGamesUITemplatesLoadAndWork)
{
    AssetDatabase db(kAssets);
    db.MakeCurrent();
    LogCapture capture;
    PanelFixture f;
    const GameObject* root = db.LoadTemplate("templates/ui/UIRoot.json");
    // A plain button, as the panels' own are made.
    AssetDatabase fixtures(std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/UI/data");
    const GameObject* button = fixtures.LoadTemplate("Button.json");
    const GameObject* debug = Resources::Load<GameObject>("UI/DebugPanel");
    ASSERT_NE(root, nullptr) << (db.Errors().empty() ? "" : db.Errors()[0].what());
    ASSERT_NE(button, nullptr) << (fixtures.Errors().empty() ? "" : fixtures.Errors()[0].what());
    ASSERT_NE(debug, nullptr) << (db.Errors().empty() ? "" : db.Errors()[0].what());

    // The scene's UI object replaces the fixture's; its screen flow listens on the
    // scene's event manager, as in a level.
    Destroy(f.uiObject);
    f.Tick();
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    GameObject* ui = Instantiate(*root);
    UIManager* manager = UIManager::Instance();
    ASSERT_EQ(manager, ui->GetComponent<UIManager>());
    manager->Init();
    ASSERT_TRUE(manager->_canvas);
    EXPECT_EQ(&manager->_canvas->gameObject(), &ui->transform().Find("Canvas")->gameObject());

    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* number = manager->CreateDamageUI(enemy, 25.0f);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<Text>()->ShownText(), "25");
    EXPECT_EQ(number->GetComponent<Text>()->GetFont().Get(), manager->NormalDmgFont.Get());
    EXPECT_NE(manager->NormalDmgFont->FaceColor, manager->BlueTFont->FaceColor);
    EXPECT_TRUE(number->GetComponent<TweenPlayer>()->IsPlaying());

    GameObject* buy = Instantiate(*button, &manager->_canvas->transform());
    BtnController* controller = buy->GetComponent<BtnController>();
    ASSERT_NE(controller, nullptr);
    const Text* label = buy->transform().Find("Label")->gameObject().GetComponent<Text>();
    UIElementController::DisableBtn(controller);
    EXPECT_FALSE(buy->GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(buy->GetComponent<Image>()->DrawColor(), controller->DisableColor) << "grey, not tinted away";
    EXPECT_EQ(label->GetColor(), controller->DisableTextColor);
    UIElementController::EnableBtn(controller);
    EXPECT_EQ(buy->GetComponent<Image>()->DrawColor(), controller->EnableColor);
    EXPECT_EQ(label->GetColor(), controller->EnableTextColor);
    EXPECT_NE(controller->EnableColor, controller->DisableColor);

    // The debug key opens the debug banner, which takes itself away.
    Input::InjectKey(KeyCode::U, true);
    f.Tick();
    const GameObject* banner = nullptr;
    for (int i = 0; i < manager->_canvas->transform().ChildCount(); ++i) {
        const GameObject& child = manager->_canvas->transform().GetChild(i)->gameObject();
        if (child.name == "DebugPanel") banner = &child;
    }
    ASSERT_NE(banner, nullptr);
    const Ref<const GameObject> bannerRef(banner);
    EXPECT_TRUE(banner->transform().Find("Node")->gameObject().ActiveSelf());
    f.Tick(200);
    EXPECT_EQ(bannerRef.Get(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// Drawn offscreen: the debug panel's title shows inside the title's rectangle
// (inset 20 x 15 in the 492 x 120 banner 24 px below the top) and no
// white pixel lies anywhere else.
TEST(PanelTemplates, APanelsLabelIsDrawnWhereItsRectangleSays)
{
    AssetDatabase db(kAssets);
    db.MakeCurrent();
    PanelFixture f;
    // The target is 540 x 960, the same as the canvas, so one canvas unit is one pixel and layout
    // numbers can be used directly as pixel positions.
    RenderSystem* render = f.world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend(540, 960)));
    ASSERT_NE(render->Backend().Renderer(), nullptr);
    const GameObject* debug = Resources::Load<GameObject>("UI/DebugPanel");
    ASSERT_NE(debug, nullptr);
    GameObject* panel = debug->GetComponent<UIPanel>()->CreatePanel();
    ASSERT_NE(panel, nullptr);
    f.Tick();
    ASSERT_GE(render->FramesDrawn(), 1u);

    const RenderBackend& backend = render->Backend();
    const GameObject& title = panel->transform().Find("Node/Banner/Title")->gameObject();
    const UIRect rect = RectTransform::RectOf(title.transform());
    // The banner less its insets on both sides: 492 - 2 * 20 = 452 and 120 - 2 * 15 = 90.
    EXPECT_EQ(rect.Size(), Vector2(452, 90));

    // The gold edge has a blue of only 0.2, about 51 of 255, and the backing is darker still, so
    // neither counts as white. Faint pixels at the glyph edges are left out too.
    auto white = [](const Rgba& p) { return p.r > 150 && p.g > 150 && p.b > 150; };
    int inside = 0;
    int outside = 0;
    int left = 540;
    int right = 0;
    for (int y = 0; y < 960; y += 1) {
        for (int x = 0; x < 540; x += 1) {
            if (!white(PixelAtScreen(backend, x, y))) continue;
            // y counts up from the bottom. The 492 wide banner is centred, so it starts at x = 24
            // and the title at 24 + 20 = 44, ending at 44 + 452 = 496. The banner's top is 960 -
            // 24 = 936, the title's top 936 - 15 = 921 and its bottom 921 - 90 = 831.
            const bool in = x >= 44 && x < 496 && y >= 831 && y < 921;
            (in ? inside : outside) += 1;
            if (in) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // This check also guards the centring one: with no white pixel at all, left and right keep
    // their starting values 540 and 0, whose middle is exactly 270.
    EXPECT_GT(inside, 300) << "four glyphs at 44 px";
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(0.5f * static_cast<float>(left + right), 270.0f, 6.0f) << "centred in its rectangle";

    // The banner's backing and its gold edge are where the panel's rectangle says.
    EXPECT_TRUE(Near(PixelAtScreen(backend, 30, 900), engine::test::ToRgba(Color(0.08f * 0.92f, 0.1f * 0.92f, 0.16f * 0.92f)), 4));
    // The banner spans y 816 to 936, so 818 lies in its bottom edge. The two black samples below
    // fall under the banner and to the left of its start at x = 24.
    EXPECT_TRUE(Near(PixelAtScreen(backend, 270, 818), engine::test::ToRgba(Color(1, 0.78f, 0.2f))));
    EXPECT_TRUE(Near(PixelAtScreen(backend, 270, 700), engine::test::ToRgba(Color::Black())));
    EXPECT_TRUE(Near(PixelAtScreen(backend, 10, 900), engine::test::ToRgba(Color::Black())));
}

} // namespace
} // namespace game::uitest
