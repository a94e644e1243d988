#pragma once

// Makes a separate trail object follow its bullet. The trail is never a child
// of the bullet: when the bullet is gone it stays where the bullet ended while
// its renderer fades, and removes itself 4 s of game time after the bullet was
// last seen.

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/Common.h"

namespace game {

class BulletTrails : public Behaviour {
    ENGINE_COMPONENT(BulletTrails)
public:
    // Seconds of game time a trail outlives its bullet.
    static constexpr float kLinger = 4.0f;

    // The bullet it follows.
    Ref<Transform> bulletTrans;
    // Game clock when the bullet was last seen alive; 0 until then.
    float BulletExistTimeStamp = 0.0f;

    // Keeps the bullet's transform and jumps to the bullet; the trail keeps no point until
    // its first late step has moved it to the bullet where the pattern placed it.
    void Init(Transform& bullet);
    // Passed to the first colour setter on the trail object, if any.
    void SetColor(Color color);
    void DestroyTrails();

    template <class V>
    void Fields(V& v)
    {
        v("bulletTrans", bulletTrans);
    }

protected:
    void LateUpdate() override;

private:
    // Whether the trail has followed its bullet once (it draws nothing before).
    bool following_ = true;
};

} // namespace game
