#pragma once

// The self-destroy hub of a bullet: its condition components tell it when the
// bullet is to end, and it ends the bullet in a fixed order: its own end event
// (the sub-shooter objects learn they are to go), the end notice to the first
// BulletDestroyAtPos component (the end sub-shooters fire there), then the
// bullet's removal. A bullet ends once: further calls, from the same
// condition or another one in the same frame, change nothing.

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/BulletEvent.h"
#include "game/Common.h"

namespace game {

class SelfDestroyBullets : public Behaviour {
    ENGINE_COMPONENT(SelfDestroyBullets)
public:
    SelfDestroyBullets() = default;
    // A copy is a bullet of its own that has not ended.
    SelfDestroyBullets(const SelfDestroyBullets& other) : Behaviour(other), bullet(other.bullet) {}
    SelfDestroyBullets& operator=(const SelfDestroyBullets&) = delete;

    // The Bullet (a Laser counts as one) on this object, found on the first frame.
    Ref<Bullet> bullet;
    // Raised first when the bullet ends.
    BulletEvent OnSelfDestroy;

    // Ends the bullet at its current position.
    void SelfExp();
    void SelfExp(Vector3 Position);
    bool HasSelfExped() const { return selfExped_; }

    // Called on the first frame, after `bullet` is found.
    virtual void OnInit() {}

    template <class V>
    void Fields(V& v)
    {
        v("bullet", bullet);
    }

protected:
    void Start() override;

private:
    bool selfExped_ = false;
};

} // namespace game
