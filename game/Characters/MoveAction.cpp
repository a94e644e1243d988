/*
 * Supplies the shared lifecycle of the moving tasks: OnAwake looks up the animator and mover,
 * OnStart stamps the clock that TimeIsOut reads, OnFixedUpdate drives Moving, and OnEnd resets the
 * animation bool and stops the mover. Subclasses decide success in their own OnUpdate. An override
 * of OnStart or OnEnd must call the base version, or the clock, the weapons and the final stop are
 * lost.
 */
#include "game/Characters/MoveAction.h"

#include <limits>

#include "engine/time/Time.h"
#include "game/Characters/TaskUtils.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

// StartTime, animator and _mover keep their defaults here; a copy gets its own from OnAwake and
// OnStart.
MoveAction::MoveAction(const MoveAction& other)
    : bt::Action(other),
      StartWeapon(other.StartWeapon),
      EndWeapon(other.EndWeapon),
      MaxMoveTime(other.MaxMoveTime),
      moveAnimBoolName(other.moveAnimBoolName),
      attackAnimTriggerName(other.attackAnimTriggerName)
{
}

bool MoveAction::TimeIsOut() const { return MaxMoveTime.Value() < CurrentTime(); }

float MoveAction::GetPlayerDistance() const
{
    const Character* const player = TaskUtils::LevelPlayer();
    if (player == nullptr) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(player->transform().Position(), transform().Position());
}

float MoveAction::CurrentTime() const { return Time::TimeSinceStart() - StartTime; }

void MoveAction::StopMove()
{
    if (EnemyMover* const mover = _mover.Get()) mover->StopMove();
}

void MoveAction::OnAwake()
{
    animator = GetComponentInChildren<Animator>();
    _mover = GetComponent<EnemyMover>();
}

void MoveAction::OnStart()
{
    StartTime = Time::TimeSinceStart();
    if (Animator* const anim = animator.Get()) anim->SetBool(moveAnimBoolName.Value(), true);
    // The test keeps the attack trigger from being set when the weapon value is empty, since Fire
    // sets it before looking for a shooter.
    if (StartWeapon.Value()) Fire(StartWeapon);
}

void MoveAction::OnFixedUpdate()
{
    if (TaskUtils::LevelPlayer() != nullptr) Moving();
}

void MoveAction::OnEnd()
{
    if (Animator* const anim = animator.Get()) anim->SetBool(moveAnimBoolName.Value(), false);
    if (EndWeapon.Value()) Fire(EndWeapon);
    StopMove();
}

void MoveAction::Fire(const bt::Shared<bt::SceneObject>& weapon)
{
    if (Animator* const anim = animator.Get()) anim->SetTrigger(attackAnimTriggerName.Value());
    if (GameObject* const object = weapon.Value().Get()) {
        if (SimpleShooter* const shooter = object->GetComponent<SimpleShooter>()) shooter->Shoot();
    }
}

} // namespace game
