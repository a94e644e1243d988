/*
 * Covers line drawing, the placing of UI children, pointer drags and image fades, each in a World
 * of its own. Line drawing works on the renderer handed over by the last Init call, so Init has to
 * come before Draw. Drags read the pointer as of the latest frame, which is why each injected
 * event is followed by a tick before the drag call. Fades set their first colour inside the
 * starting call and then move on with the game clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/UI/ImageColorAnimator.h"
#include "game/Utils/DoUtils.h"
#include "game/Utils/DrawLine.h"
#include "game/Utils/UIDragUtils.h"
#include "game/Utils/UIUtils.h"

namespace game {
namespace {

TEST(DrawLineTest, CircleHas360PointsOnTheCentreInThePlaneZ0)
{
    World world;
    GameObject* rail = GameObject::Create("Rail");
    rail->transform().SetPosition({1, 1, 5});
    DrawLine::DrawCircle(rail->transform(), 2.0f); // nothing set up yet: nothing happens

    LineRenderer* line = GameObject::Create("Circle")->AddComponent<LineRenderer>();
    Material mat;
    mat.SetBaseColor(Color::Yellow());
    DrawLine::InitLineCircleRender(line, mat);
    // One point per degree; the loop flag closes the gap between point 359 and point 0.
    EXPECT_EQ(line->PositionCount(), 360);
    EXPECT_TRUE(line->Loop());
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.04f);
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.04f);
    EXPECT_EQ(line->material().BaseColor(), Color::Yellow());

    DrawLine::DrawCircle(rail->transform(), 2.0f);
    // The index is the angle in degrees. With centre (1, 1) and radius 2, point 0 is (3, 1) and
    // point 90 is (1, 3). The centre's z of 5 is dropped.
    const Vector3 p0 = line->GetPosition(0);
    const Vector3 p90 = line->GetPosition(90);
    EXPECT_FLOAT_EQ(p0.x, 3.0f);
    EXPECT_FLOAT_EQ(p0.y, 1.0f);
    EXPECT_EQ(p0.z, 0.0f);
    // The cosine of 90 degrees is not exactly zero in float, hence the tolerance.
    EXPECT_NEAR(p90.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p90.y, 3.0f, 1e-5f);
    EXPECT_EQ(p90.z, 0.0f);
}

TEST(DrawLineTest, StraightLineGoesThroughTheTransformsInOrder)
{
    World world;
    LineRenderer* line = GameObject::Create("Poly")->AddComponent<LineRenderer>();
    DrawLine::InitLineStraightRender(line, Material());
    EXPECT_FALSE(line->Loop());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetPosition({1, 2, 0});
    b->transform().SetPosition({-3, 0, 1});
    // The null in the middle is left out without leaving a gap: two points remain and A moves up
    // to index 1. Unlike the circle, the line keeps each transform's z.
    const std::vector<Ref<Transform>> points{&b->transform(), nullptr, &a->transform()};
    DrawLine::DrawStraight(points);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(-3, 0, 1));
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
}

TEST(UIUtilsTest, CreateChildUIUnderAScaledParentGivesUnitScaleOriginAndTheTemplateSize)
{
    World world;
    world.AddSystem(std::make_unique<UISystem>());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* parent = GameObject::Create("Zoomed", &canvas->transform());
    // Scale, offset and rotation all differ from the identity, so any world value carried over to
    // the child would show. A kept world scale, for example, would give a local scale of 1/2 and
    // 1/3 instead of 1.
    parent->transform().SetLocalScale({2, 3, 1});
    parent->transform().SetLocalPosition({40, 50, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 30});

    GameObject* prototype = GameObject::CreatePrototype("Label");
    RectTransform* rt = prototype->AddComponent<RectTransform>();
    rt->SetSizeDelta({120, 40});
    // This offset must not reach the copy, which starts at the parent's origin; only the size is
    // taken over.
    rt->SetAnchoredPosition({15, 25});
    prototype->transform().SetLocalPosition({15, 25, 0});

    GameObject* copy = UIUtils::CreateChildUI(&parent->transform(), *prototype);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Parent(), &parent->transform());
    EXPECT_EQ(copy->transform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(copy->transform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(copy->GetComponent<RectTransform>()->SizeDelta(), Vector2(120, 40));
    EXPECT_EQ(copy->GetComponent<RectTransform>()->Size(), Vector2(120, 40));
    // Only the rotation kept its world value: none, against the parent's 30 degrees.
    EXPECT_NEAR(Quaternion::Angle(copy->transform().Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
    // It stays at the origin once the canvas is laid out.
    world.Tick(0.02f);
    EXPECT_EQ(copy->transform().LocalPosition(), Vector3(0, 0, 0));

    EXPECT_EQ(copy->transform().GetSiblingIndex(), 0);
    GameObject* second = UIUtils::CreateChildUI(&parent->transform(), *prototype);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1); // drawn above the first

    UIUtils::DestroyAllChildren(parent->transform());
    // Destroyed children leave the hierarchy during the next tick, so the count is read after it.
    world.Tick(0.02f);
    EXPECT_EQ(parent->transform().ChildCount(), 0);
    // Prototypes are released by hand, here as in the weapon fixture.
    GameObject::DestroyPrototype(prototype);
}

TEST(UIUtilsTest, SetChildUIKeepsTheSizeItHad)
{
    World world;
    GameObject* parent = GameObject::Create("Parent");
    // With the world scale kept, the child would end at local scale 2 under this parent; the call
    // sets 1 instead.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject* obj = GameObject::Create("Thing");
    obj->AddComponent<RectTransform>()->SetSizeDelta({33, 44});
    obj->transform().SetPosition({7, 7, 7});
    // The same object comes back: it is moved under the parent, not copied.
    EXPECT_EQ(UIUtils::SetChildUI(&parent->transform(), obj), obj);
    EXPECT_EQ(obj->transform().Parent(), &parent->transform());
    EXPECT_EQ(obj->transform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(obj->transform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(obj->GetComponent<RectTransform>()->SizeDelta(), Vector2(33, 44));
}

TEST(UIDragUtilsTest, DragVectorIsThePointerOffsetTimesTheMultiplier)
{
    // Input is global, so it is reset at both ends of the test to keep a pointer state from
    // reaching another one.
    Input::Reset();
    World world;
    world.AddSystem(std::make_unique<InputSystem>(false));
    UIDragUtils* drag = GameObject::Create("Joy")->AddComponent<UIDragUtils>();
    drag->DragMultiplier = 0.01f;

    Input::InjectPointerDown(100, 200);
    // The tick takes in the injected press, so StartDrag finds the pointer at (100, 200) and the
    // clock at 0.02.
    world.Tick(0.02f);
    drag->StartDrag();
    EXPECT_TRUE(drag->IsDragging);
    EXPECT_EQ(drag->DragStartPosition, Vector2(100, 200));
    EXPECT_FLOAT_EQ(drag->DragStartTime, 0.02f);

    Input::InjectPointerMove(130, 200);
    world.Tick(0.02f);
    // (130 - 100) * 0.01 = 0.3 across, and no vertical movement.
    const Vector2 v = drag->GetDragVector();
    EXPECT_NEAR(v.x, 0.3f, 1e-6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(drag->CurrentPosition, Vector2(130, 200));
    EXPECT_NEAR(drag->GetDragTime(), 0.02f, 1e-6f);

    Input::InjectPointerUp(140, 210);
    world.Tick(0.02f);
    drag->EndDrag();
    EXPECT_FALSE(drag->IsDragging);
    // Three frames of 0.02 s have passed on the game clock; UpTime is that absolute time, not the
    // length of the drag.
    EXPECT_FLOAT_EQ(drag->UpTime, 0.06f);
    EXPECT_EQ(drag->CurrentPosition, Vector2(140, 210));
    Input::Reset();
}

TEST(DoImageColorTest, HalfwayAtHalfTimeAndExactlyTheTargetAtTheEnd)
{
    World world;
    Image* image = GameObject::Create("Flash")->AddComponent<Image>();
    // Moves the clock off zero first, so the fade has to measure from its own start.
    world.Tick(0.05f);
    const ImageColorAnimator* fade = DoUtils::DoImageColor(*image, Color(0, 0, 0, 0), Color(1, 1, 1, 1),
                                                           Curve::Linear(0, 0, 1, 1), 0.3f);
    EXPECT_EQ(fade->AnimationTime, 0.3f);
    // The start colour is in place before any frame has run.
    EXPECT_EQ(image->GetColor(), Color(0, 0, 0, 0));
    world.Tick(0.05f);
    world.Tick(0.05f);
    world.Tick(0.05f); // 0.15 s
    // Three frames make 0.15 of 0.3 s; the linear curve gives 0.5 for every channel, alpha
    // included.
    EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4f);
    // Six frames add up to 0.3 s only roughly, so one more makes sure the end is passed. The exact
    // comparison then requires the target itself, not a value close to it.
    for (int i = 0; i < 3; ++i) world.Tick(0.05f);
    world.Tick(0.05f); // past the end
    EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 1));
    EXPECT_NE(image->GetComponent<ImageColorAnimator>(), nullptr); // it stays
}

} // namespace
} // namespace game
