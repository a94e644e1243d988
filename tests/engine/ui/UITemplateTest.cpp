/*
 * Loads JSON templates from the test data folder, instantiates them in a UIWorld and checks that
 * the components carry the values the files declare. The panel is placed under the canvas of the
 * root template, then the world is ticked so that layout and controls can be examined and a tap
 * sent through real input. A second test loads a broken file and compares the errors the database
 * has collected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine::test {
namespace {

const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/ui/data";

TEST(UITemplate, APanelTemplateDeclaresItsCanvasImagesLabelsAndControls)
{
    UIWorld kit;
    AssetDatabase db(kData);
    // Collects log entries from here on, so the last check can demand that loading, ticking and
    // tapping logged no error.
    LogCapture capture;
    const GameObject* root = db.LoadTemplate("templates/ui_root.json");
    const GameObject* panel = db.LoadTemplate("templates/shop_panel.json");
    ASSERT_NE(root, nullptr);
    // On failure the first database error is printed, which names the file and field at fault.
    ASSERT_NE(panel, nullptr) << (db.Errors().empty() ? "" : db.Errors()[0].what());

    GameObject* ui = Instantiate(*root);
    Transform* canvasT = ui->transform().Find("Canvas");
    ASSERT_NE(canvasT, nullptr);
    const Canvas* canvas = canvasT->gameObject().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 1);

    // Parented to the template's own canvas, not to the one that UIWorld creates.
    GameObject* shop = Instantiate(*panel, canvasT);
    kit.world.Tick(kFrame);
    EXPECT_EQ(RectTransform::SizeOf(shop->transform()), Vector2(540, 960));

    const Transform* title = shop->transform().Find("Title");
    const Text* text = title->gameObject().GetComponent<Text>();
    EXPECT_EQ(text->ShownText(), "商店");
    EXPECT_EQ(text->FontSize(), 40);
    EXPECT_EQ(text->Alignment(), TextAnchor::UpperCenter);
    ASSERT_TRUE(text->GetFont());
    EXPECT_EQ(text->GetFont()->FaceColor, Color(0.3f, 0.6f, 1, 1));
    // The panel is 960 high, so its top edge is 480 above the centre and the title sits 40 below
    // that edge.
    EXPECT_EQ(title->LocalPosition().XY(), Vector2(0, 440));

    const GameObject& buy = shop->transform().Find("Buy")->gameObject();
    const Button* button = buy.GetComponent<Button>();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->TargetGraphic(), buy.GetComponent<Image>()); // the copy's own image
    EXPECT_EQ(buy.GetComponent<Image>()->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(buy.GetComponent<Image>()->GetSprite().Shape, Shape::Circle);
    EXPECT_FALSE(shop->transform().Find("Buy/Label")->gameObject().GetComponent<Text>()->RaycastTarget());

    const Toggle* toggle = shop->transform().Find("Agree")->gameObject().GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // The reference must lead to the image inside this copy, found here by its path.
    EXPECT_EQ(toggle->CheckGraphic(), shop->transform().Find("Agree/Check")->gameObject().GetComponent<Image>());
    EXPECT_TRUE(toggle->CheckGraphic()->Enabled());

    // Clicking the agree box turns it off: the template's controls are live.
    kit.Tap(270, 480 - 320);
    // The tap landed at (270, 160), which is 320 below the canvas centre. Tap has already ticked
    // the world, so the new state can be read at once.
    EXPECT_FALSE(toggle->IsOn());

    EXPECT_NE(shop->transform().Find("Pop")->gameObject().GetComponent<TweenPlayer>(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST(UITemplate, BadValuesAreReportedWithFileAndField)
{
    AssetDatabase db(kData);
    LogCapture capture;
    EXPECT_EQ(db.LoadTemplate("bad/label.json"), nullptr);
    std::vector<std::string> messages;
    for (const AssetError& e : db.Errors()) messages.push_back(e.what());
    // One load reports all three bad fields instead of stopping at the first.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "assets/bad/label.json: /components/0/FontSize: must be >= 1, got 0");
    EXPECT_NE(messages[1].find("/components/0/Alignment: unknown value \"Middle\""), std::string::npos) << messages[1];
    EXPECT_EQ(messages[2], "assets/bad/label.json: /components/1/ReferenceResolution: both sides must be > 0");
}

} // namespace
} // namespace engine::test
