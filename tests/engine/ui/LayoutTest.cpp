/*
 * Checks where elements land in a 540 by 960 canvas, how the canvas scales with the screen, and
 * when labels that follow world objects are placed. Canvas coordinates start at the centre with y
 * upwards, so the corners are at (-270, -480) and (270, 480), while screen coordinates start at
 * the bottom left. Most expectations read results straight after a setter, without a Tick. The
 * camera test does need frames, because its label is placed by a listener that the UI system calls
 * late in each one.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine::test {
namespace {

TEST(RectLayout, AnchorsPivotAndSizeDeltaPlaceElementsInTheCanvas)
{
    UIWorld kit;
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 size, local; // expected rectangle size and pivot's local position
    };
    // Size is the span between the anchors plus sizeDelta: stretched, 540 - 40 by 960 - 60 gives
    // 500 x 900. Position is the anchor point plus the anchored offset: top-left, (-270, 480) +
    // (20, -30) gives (-250, 450).
    const Case cases[] = {
        {"pinned at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {500, 900}, {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 60}, {200, 60}, {-250, 450}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {540, 80}, {0, -470}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.what, &kit.canvasObject->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->Size(), c.size) << c.what;
        EXPECT_EQ(go->transform().LocalPosition().XY(), c.local) << c.what;
        EXPECT_EQ(rt->AnchoredPosition(), c.anchored) << c.what;
        // The rectangle is measured from the pivot. For the top-left case, pivot (0, 1) and size
        // 200 x 60 put Min at (0, -60).
        EXPECT_EQ(rt->Rect().Min(), Vector2(-c.pivot.x * c.size.x, -c.pivot.y * c.size.y)) << c.what;
    }
}

TEST(RectLayout, SizeIsWritableWithTheCurrentAnchors)
{
    UIWorld kit;
    RectTransform* rt = GameObject::Create("Panel", &kit.canvasObject->transform())->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSize({300, 200});
    EXPECT_EQ(rt->Size(), Vector2(300, 200));
    // The anchors span the whole canvas, so the delta is what the size lacks: 300 - 540 = -240 and
    // 200 - 960 = -760.
    EXPECT_EQ(rt->SizeDelta(), Vector2(-240, -760));
}

TEST(RectLayout, MovingThroughTheTransformWinsAndElementsFollowTheirAnchors)
{
    UIWorld kit;
    GameObject* go = GameObject::Create("Label", &kit.canvasObject->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetAnchoredPosition({0, -100});
    EXPECT_EQ(go->transform().LocalPosition().XY(), Vector2(0, 380));

    go->transform().SetLocalPosition({30, 300, 0});
    // Read back from the moved transform: the anchor is at y 480, so 300 becomes -180.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(30, -180));
    kit.world.Tick(kFrame);

    // A taller screen: the label stays 180 below the top.
    Screen::SetSize(540, 1080);
    // The top edge is now at y 540, and 540 - 180 = 360. This also shows that the offset set
    // through the transform outlived the frame before.
    kit.ui->Layout();
    EXPECT_EQ(go->transform().LocalPosition().XY(), Vector2(30, 360));
}

TEST(RectLayout, ObjectsWithoutARectTransformFillTheirParent)
{
    UIWorld kit;
    GameObject* holder = GameObject::Create("Holder", &kit.canvasObject->transform());
    EXPECT_EQ(RectTransform::SizeOf(holder->transform()), Vector2(540, 960));
    GameObject* child = GameObject::Create("Child", &holder->transform());
    RectTransform* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    // The holder has no rectangle of its own, so the anchors are taken against the full 540 x 960
    // it passes on: half the width is 270.
    EXPECT_EQ(rt->Size(), Vector2(270, 960));
}

TEST(CanvasTest, ScalesTheReferenceAreaToTheScreenAndMapsPoints)
{
    UIWorld kit;
    EXPECT_FLOAT_EQ(kit.canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(kit.canvas->ScreenToCanvasPoint({0, 0}), Vector2(-270, -480));

    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(kit.canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(kit.canvas->Size(), Vector2(540, 960));
    // Divide by the scale, then subtract half the canvas: (1080 / 2 - 270, 0 - 480).
    EXPECT_EQ(kit.canvas->ScreenToCanvasPoint({1080, 0}), Vector2(270, -480));
    EXPECT_EQ(kit.canvas->CanvasToScreenPoint({270, -480}), Vector2(1080, 0));

    // A wider screen keeps the whole reference height and shows more width.
    Screen::SetSize(1080, 960);
    // The smaller ratio decides: 1080 / 540 is 2 but 960 / 960 is 1.
    EXPECT_FLOAT_EQ(kit.canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(kit.canvas->Size(), Vector2(1080, 960));

    LogCapture capture;
    // A zero width is refused with an error, and the earlier resolution stays in force.
    kit.canvas->SetReferenceResolution({0, 960});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused"));
    EXPECT_EQ(kit.canvas->ReferenceResolution(), Vector2(540, 960));
}

// Labels anchored in the world are placed after the camera has moved.
class FollowsCamera : public Behaviour {
    ENGINE_COMPONENT(FollowsCamera)
    Ref<GameObject> target;
    std::vector<std::string>* log = nullptr;

protected:
    // Subscribes on enabling and keeps the token, so that OnDisable can remove exactly this
    // listener.
    void OnEnable() override { token_ = UISystem::Current()->AfterCamera().AddListener([this] { Place(); }, this); }
    void OnDisable() override
    {
        // The UI system may already be gone when the component is disabled, so it is checked
        // first.
        if (UISystem* ui = UISystem::Current()) ui->AfterCamera().RemoveListener(token_);
    }
    void LateUpdate() override { log->push_back("late update"); }

private:
    void Place()
    {
        log->push_back("after camera");
        Vector2 p;
        // The result is used unchecked, so this component must sit below a Canvas.
        const Canvas* canvas = GetComponentInParent<Canvas>();
        if (canvas->WorldToCanvasPoint(target->transform().Position(), p)) {
            // A canvas point serves as a local position because the label is a direct child of the
            // canvas. When the conversion fails, the label stays where it was.
            transform().SetLocalPosition({p.x, p.y, 0});
        }
    }
    uint64_t token_ = 0;
};

TEST(WorldAnchoredUI, PlacedLateInTheFrameThroughTheMainCamera)
{
    UIWorld kit;
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = kMainCameraTag;
    cam->AddComponent<Camera>()->SetOrthographicSize(4.8f); // 100 pixels per unit on 960
    cam->transform().SetPosition({1, 0, -10});
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({2, 1, 0});

    GameObject* label = GameObject::Create("HpBar", &kit.canvasObject->transform());
    FollowsCamera* follow = label->AddComponent<FollowsCamera>();
    follow->target = player;
    follow->log = &kit.log;
    kit.world.Tick(kFrame);
    // The first frame's entries are dropped, so the log holds exactly one frame in order.
    kit.log.clear();
    kit.world.Tick(kFrame);
    EXPECT_EQ(kit.log, (std::vector<std::string>{"late update", "after camera"}));
    // The player is one unit right of and one unit above the camera, at 100 pixels per unit.
    EXPECT_EQ(label->transform().LocalPosition(), Vector3(100, 100, 0));

    label->SetActive(false);
    kit.log.clear();
    kit.world.Tick(kFrame);
    EXPECT_TRUE(kit.log.empty());
}

} // namespace
} // namespace engine::test
