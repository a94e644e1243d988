/*
 * Moves an enemy in relation to one cached player. Walking turns the offset between the two into a
 * base-class Move, while crossing and knock-back act on the rigidbody directly. Init must run
 * before the player-relative calls have any effect, since it finds the player.
 */
#include "game/Characters/EnemyMover.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace game {

EnemyMover::EnemyMover(const EnemyMover& other)
    : CharacterMover(other),
      KnockBackDuration(other.KnockBackDuration),
      KnockBackForce(other.KnockBackForce),
      KnockBackCurve(other.KnockBackCurve),
      moveToOtherSideDir(other.moveToOtherSideDir)
{
}

void EnemyMover::Init()
{
    CharacterMover::Init();
    FindPlayer();
}

void EnemyMover::FindPlayer()
{
    // A player that is already set is kept, which also spares the scene search.
    if (player) return;
    for (Character* const character : FindObjectsOfType<Character>()) {
        if (character->Team == Character::CharacterTeam::Player) player = character;
    }
}

void EnemyMover::MoveTowardsPlayer()
{
    const Character* const target = player.Get();
    if (target == nullptr) return;
    const Vector3 offset = target->transform().Position() - transform().Position();
    Move(offset.XY(), 1.0f);
}

void EnemyMover::LeavePlayer()
{
    const Character* const target = player.Get();
    if (target == nullptr) return;
    const Vector3 offset = transform().Position() - target->transform().Position();
    Move(offset.XY(), 1.0f);
}

void EnemyMover::LerpLookAtPlayer()
{
    const Character* const target = player.Get();
    if (target == nullptr) return;
    // Compares x alone: a player at greater x gives -1, and one at smaller or equal x gives 1.
    LerpFaceDirection(target->transform().Position().x > transform().Position().x ? -1 : 1);
}

void EnemyMover::KnockBack(Delegate<void()> FinishKnockBack, float Duration)
{
    // Stored before the routine starts because KnockBackIE reads the member rather than taking a
    // parameter. Stopping the old routine first keeps two holds from running together, but it also
    // ends any other routine started on this mover.
    KnockBackDuration = Duration;
    StopAllRoutines();
    StartRoutine(KnockBackIE(std::move(FinishKnockBack)));
}

Routine EnemyMover::KnockBackIE(Delegate<void()> FinishKnockBack)
{
    const float start = Time::TimeSinceStart();
    // The hold ends on the first frame past the duration: for 0.2 s with frames of 0.06 s it runs
    // at 0, 0.06, 0.12 and 0.18, and the finish call comes at 0.24.
    for (float elapsed = 0.0f; elapsed <= KnockBackDuration; elapsed = Time::TimeSinceStart() - start) {
        // A hold of no length still samples once; at its end, not at 0 / 0.
        const float progress = KnockBackDuration > 0.0f ? elapsed / KnockBackDuration : 1.0f;
        static_cast<void>(KnockBackCurve.Evaluate(progress));
        // Zeroed again each frame, since velocity gained in between would otherwise carry on.
        // Without a player the hold still runs its full time and finishes, but leaves the velocity
        // alone.
        if (player) {
            if (Rigidbody* const rb = _rg.Get()) rb->SetVelocity(Vector3::Zero());
        }
        co_await NextFrame{};
    }
    if (FinishKnockBack) FinishKnockBack();
}

void EnemyMover::MoveToOtherSide()
{
    Rigidbody* const rb = _rg.Get();
    if (rb == nullptr) return;
    // Normalizing makes the vector's length irrelevant: (-3, 0, 0) with Speed 2 and a 0.02 s step
    // moves 0.04 units left. The distance is right only when called once per physics step.
    rb->MovePosition(rb->Position() + moveToOtherSideDir.Normalized() * Speed * Time::FixedDeltaTime());
}

void EnemyMover::NeedToDestroy()
{
    const Character* const target = player.Get();
    if (target == nullptr) return;
    if (Vector3::Distance(target->transform().Position(), transform().Position()) > kLeaveDistance) {
        Destroy(&gameObject());
    }
}

REGISTER_COMPONENT(EnemyMover);

} // namespace game
