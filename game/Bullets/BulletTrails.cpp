/*
 * Copies the bullet's position to the trail in each late update and stamps the time, so the age of
 * the stamp tells how long the bullet has been gone.
 */
#include "game/Bullets/BulletTrails.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"
#include "game/Utils/IColorSetter.h"

namespace game {

REGISTER_COMPONENT(BulletTrails);

void BulletTrails::Init(Transform& bullet)
{
    bulletTrans = Ref<Transform>(&bullet);
    transform().SetPosition(bullet.Position());
}

void BulletTrails::SetColor(Color color)
{
    if (IColorSetter* const setter = GetComponent<IColorSetter>()) {
        setter->SetColor(color);
    }
}

void BulletTrails::DestroyTrails()
{
    Destroy(&gameObject());
}

void BulletTrails::LateUpdate()
{
    const float now = Time::TimeSinceStart();
    if (const Transform* const bullet = bulletTrans.Get()) {
        transform().SetPosition(bullet->Position());
        BulletExistTimeStamp = now;
    }
    // A living bullet gives 0 here. One last seen at 10 s loses its trail once the clock passes 14
    // s.
    if (now - BulletExistTimeStamp > kLinger) {
        DestroyTrails();
    }
}

} // namespace game
