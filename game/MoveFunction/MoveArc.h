#pragma once

// Flies a curve toward an enemy: each frame it turns its right axis at the
// destination, then a fixed offset further (drawn once, -60 to 59 degrees), and
// moves along it. It keeps after entry `idx` of its target list; once that
// enemy is gone it homes on its last position and removes itself within 1 unit
// of it.

#include <vector>

#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class MoveArc final : public Behaviour {
    ENGINE_COMPONENT(MoveArc)
public:
    MoveArc() = default;

    // The target list: grows by up to hitEnemyCount enemies per search, nearest
    // first; entries whose enemy is gone stay in it.
    std::vector<Ref<GameObject>> nearestEnemies;
    // The pursued entry of the list.
    int idx = 0;

    void SetVelocity(float curSpeed) { moveSpeed = curSpeed; }
    void SetDestination(Vector3 curDestination) { destination = curDestination; }
    void SetHitEnemyCount(int curHitEnemyCount) { hitEnemyCount = curHitEnemyCount; }

    float MoveSpeed() const { return moveSpeed; }
    float CircleAngle() const { return circleAngle; }
    int HitEnemyCount() const { return hitEnemyCount; }
    float TargetAngle() const { return targetAngle; }
    Vector3 MoveDir() const { return moveDir; }
    Vector3 Destination() const { return destination; }

    // The designer settings, and the values a template's editor-bound set
    // calls give it (speed, destination, enemies per search).
    template <class V>
    void Fields(V& v)
    {
        v("nearestEnemies", nearestEnemies);
        v("idx", idx, AtLeast(0));
        v("moveSpeed", moveSpeed);
        v("destination", destination);
        v("hitEnemyCount", hitEnemyCount, AtLeast(0));
    }

protected:
    void Start() override;
    void Update() override;

private:
    const std::vector<Ref<GameObject>>& FindTarget();

    float moveSpeed = 0.0f;
    float circleAngle = 0.0f;
    int hitEnemyCount = 0;
    float targetAngle = 0.0f;
    Vector3 moveDir;
    Vector3 destination;
};

} // namespace game
