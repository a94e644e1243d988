#pragma once

// The per-bullet state of one movement module on one bullet. The assembly
// sets _shooter, the executor sets bulletTrans and calls Init once, then
// Update every frame; OnHitEnemy hears each hit the bullet deals.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class BulletMovementObj;
class LevelManager;
class PlayerWeapon;
class Shooter;

class BulletMovementInstance {
public:
    explicit BulletMovementInstance(const BulletMovementObj& obj);
    virtual ~BulletMovementInstance() = default;
    BulletMovementInstance(const BulletMovementInstance&) = delete;
    BulletMovementInstance& operator=(const BulletMovementInstance&) = delete;

    // The asset this instance was made from (shared, read-only).
    const BulletMovementObj* Obj = nullptr;
    // The bullet it moves.
    Ref<Transform> bulletTrans;
    // The shooter that fired the bullet.
    std::shared_ptr<Shooter> _shooter;
    // Game clock at Init.
    float StartTime = 0.0f;
    // Game clock minus StartTime, refreshed by every kind's Update.
    float ExistTime = 0.0f;

    // The current player's weapon holder, looked up anew on every read; null
    // without a current player or when it carries none.
    PlayerWeapon* _playerWeapon() const;
    // The level registry, kept between calls: asking the singleton takes its
    // lock, and some kinds want the player every frame of every bullet.
    static LevelManager* Level();

    // Sets StartTime (and the bounce stamp) to the game clock.
    virtual void Init();
    // Refreshes ExistTime.
    virtual void Update();
    virtual void OnHitEnemy();

private:
    // Kept with the module's state; no kind reads them.
    int BounceCount = 1;
    float LastBounceTime = 0.0f;
};

} // namespace game
