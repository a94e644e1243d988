#include "game/Bullets/BulletTrails.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "game/Utils/IColorSetter.h"

namespace game {

REGISTER_COMPONENT(BulletTrails);

void BulletTrails::Init(Transform& bullet)
{
    bulletTrans = Ref<Transform>(&bullet);
    transform().SetPosition(bullet.Position());
    // The trail is made with its bullet, before the spawn pattern puts the bullet in its
    // place, and the frame that made it is drawn before the trail's first late step: it keeps
    // no point until it has followed its bullet once, or its band would start where the
    // bullet was made.
    if (TrailRenderer* const renderer = GetComponent<TrailRenderer>()) renderer->SetEmitting(false);
    following_ = false;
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
        if (!following_) {
            following_ = true;
            if (TrailRenderer* const renderer = GetComponent<TrailRenderer>()) {
                renderer->Clear();
                renderer->SetEmitting(true);
            }
        }
    }
    if (now - BulletExistTimeStamp > kLinger) {
        DestroyTrails();
    }
}

} // namespace game
