/*
 * Forwards frame updates and dealt damage to the movement given to Init; while none is held, both
 * do nothing.
 */
#include "game/Shooters/BulletMovements/BulletMovementExecutor.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BulletMovementExecutor);

void BulletMovementExecutor::Init(std::shared_ptr<BulletMovementInstance> Move)
{
    // Passing null drops the earlier movement too.
    move = std::move(Move);
    if (!move) {
        return;
    }
    // Set before the movement's own Init, so its setup can already use the transform.
    move->bulletTrans = Ref<Transform>(&transform());
    move->Init();
}

void BulletMovementExecutor::OnGiveDamage(Character& character)
{
    if (move) {
        move->OnHitEnemy();
    }
}

void BulletMovementExecutor::Update()
{
    if (move) {
        move->Update();
    }
}

} // namespace game
