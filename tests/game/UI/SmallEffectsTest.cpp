// The constant spin of AutoRotate.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/time/Time.h"
#include "game/UI/AutoRotate.h"
#include "tests/game/UI/PanelFixture.h"

namespace game::uitest {
namespace {

// 90 degrees a second about its own z axis: a quarter turn a second of game
// time, about the object's own axes, standing still at time scale 0.
TEST(AutoRotate, TurnsAtItsSpeedAboutItsOwnAxesOnTheGameClock)
{
    PanelFixture f;
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->transform().SetEulerAngles({90, 0, 0}); // its own z now lies along the world's -y
    spinner->AddComponent<AutoRotate>()->RotateAngles = {0, 0, 90};
    f.Tick(25); // 0.5 s
    const Quaternion expected = Quaternion::Euler({90, 0, 0}) * Quaternion::Euler({0, 0, 90 * 25 * kFrame});
    EXPECT_LT(Quaternion::Angle(spinner->transform().Rotation(), expected), 0.05f);
    EXPECT_GT(Quaternion::Angle(spinner->transform().Rotation(), Quaternion::Euler({90, 0, 0})), 44.0f);

    Time::SetTimeScale(0.0f);
    const Quaternion paused = spinner->transform().Rotation();
    f.Tick(10);
    EXPECT_EQ(spinner->transform().Rotation(), paused);
    Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace game::uitest
