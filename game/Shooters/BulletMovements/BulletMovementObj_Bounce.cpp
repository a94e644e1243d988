/*
 * Turns a bullet back at the screen's edges by changing its rotation only. Each Update projects
 * the position to pixels, picks the normal of the crossed edge and, when the heading points
 * outward, hands it to OnBounce. The bullet is not moved back inside, so the heading test is what
 * stops it from flipping again on every frame it is still outside.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_Bounce.h"

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "game/Bullets/SelfExpBulletByCounter.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_Bounce, "Bounce");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_Bounce::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_BounceInstance>(*this);
}

BulletMovementObj_BounceInstance::BulletMovementObj_BounceInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_Bounce*>(&obj))
{
}

Vector3 BulletMovementObj_BounceInstance::curMoveDirection() const
{
    const Transform* const bullet = bulletTrans.Get();
    return bullet != nullptr ? bullet->Up() : Vector3::Zero();
}

void BulletMovementObj_BounceInstance::Init()
{
    BulletMovementInstance::Init();
    screenHeight = Screen::Height();
    screenWidth = Screen::Width();
}

void BulletMovementObj_BounceInstance::Update()
{
    BulletMovementInstance::Update();
    CheckBoundary();
}

void BulletMovementObj_BounceInstance::CheckBoundary()
{
    const Transform* const bullet = bulletTrans.Get();
    const Camera* const camera = Camera::Main();
    if (bullet == nullptr || camera == nullptr) return;
    const Vector3 p = camera->WorldToScreenPoint(bullet->Position());
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    // The edges themselves count as inside.
    if (p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height) {
        OutOfScreen = false;
        return;
    }
    OutOfScreen = true;
    Vector3 normal = Vector3::Zero();
    // Later tests overwrite earlier ones: on a 1920 by 1080 screen, a bullet at (1930, -5) ends
    // with the bottom edge's normal (0, 1, 0).
    if (p.x > width) normal = Vector3(-1.0f, 0.0f, 0.0f);
    if (p.x < 0.0f) normal = Vector3(1.0f, 0.0f, 0.0f);
    if (p.y < 0.0f) normal = Vector3(0.0f, 1.0f, 0.0f);
    if (p.y > height) normal = Vector3(0.0f, -1.0f, 0.0f);
    // Only a heading that leaves through that edge turns back.
    if (Vector3::Angle(normal, curMoveDirection()) > 90.0f) OnBounce(normal);
}

void BulletMovementObj_BounceInstance::OnBounce(Vector3 norm)
{
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr) return;
    const Vector3 heading = curMoveDirection();
    // Reverses the part of the heading along the normal: (0.6, 0.8) against (0, -1) has a dot
    // product of -0.8 and becomes (0.6, -0.8).
    dir = heading - norm * (2.0f * Vector3::Dot(heading, norm));
    bullet->SetRotation(BulletUtils::GetBulletRot(dir));
    if (SelfExpBulletByCounter* const counter = bullet->gameObject().GetComponent<SelfExpBulletByCounter>()) {
        counter->CountDown(SelfDestroyDatas::CounterTypes::Bounce);
    }
}

} // namespace game
