/*
 * Accumulates frame time in tickTime while drawing the aim line and turning the enemy, then hides
 * the line and succeeds. The line and animator are looked up once in OnAwake, the mover again at
 * each start. Each reference is tested before use, so an enemy lacking one still runs the timer.
 */
#include "game/Characters/LaserToPlayer.h"

#include "engine/time/Time.h"
#include "game/Characters/TaskUtils.h"

namespace game {

REGISTER_BT_NODE(LaserToPlayer, "LaserToPlayer");

void LaserToPlayer::OnAwake()
{
    bool created = false;
    LineRenderer* const found = TaskUtils::FindOrAddLine(*this, lineMat, 0.1f, 0.1f, created);
    if (found != nullptr) {
        found->SetMaterial(lineMat);
        found->SetEnabled(false);
    }
    line = found;
    animator = GetComponentInChildren<Animator>();
}

void LaserToPlayer::OnStart() { enemyMover = GetComponent<EnemyMover>(); }

bt::TaskStatus LaserToPlayer::OnUpdate()
{
    // With Duration 1 and frames of 0.25 s, four ticks return Running and the fifth hides the line
    // and succeeds.
    if (tickTime < Duration) {
        if (Animator* const anim = animator.Get()) anim->SetBool(aimAnimatorTriggerName, true);
        if (LineRenderer* const aim = line.Get()) {
            const Character* const player = TaskUtils::LevelPlayer();
            const Vector3 here = transform().Position();
            // Without a player both ends are the enemy's own position, giving a line of no length.
            TaskUtils::ShowLine(*aim, here, player != nullptr ? player->transform().Position() : here);
        }
        if (EnemyMover* const mover = enemyMover.Get()) mover->LerpLookAtPlayer();
        tickTime += Time::DeltaTime();
        return bt::TaskStatus::Running;
    }
    if (LineRenderer* const aim = line.Get()) aim->SetEnabled(false);
    if (Animator* const anim = animator.Get()) anim->SetBool(aimAnimatorTriggerName, false);
    tickTime = 0.0f;
    StartAttackTime = Time::TimeSinceStart();
    return bt::TaskStatus::Success;
}

} // namespace game
