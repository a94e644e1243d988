/*
 * Turns movement and facing requests into a body velocity and a model rotation, using the
 * references that Init finds on the same object. Move folds the speed field through the processor
 * chain, while MoveBySpeed takes the caller's figure as it is. Both of them and LerpFaceDirection
 * obey Movable, which the freeze counter switches through SetMoveable. When the body or the model
 * is absent, Init logs it and the later calls skip that step.
 */
#include "game/Characters/CharacterMover.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

CharacterMover::CharacterMover(const CharacterMover& other)
    : Behaviour(other), Speed(other.Speed), RotateSpeed(other.RotateSpeed), Movable(other.Movable), speed(other.speed)
{
}

void CharacterMover::Start()
{
    // Init comes first, so an override that changes Speed still has its value copied into speed,
    // the one Move uses.
    Init();
    speed = Speed;
}

void CharacterMover::Init()
{
    _rg = GetComponent<Rigidbody>();
    _character = GetComponent<Character>();
    if (!_rg) {
        Log::Error("{} on \"{}\": no Rigidbody on the object; it cannot move", TypeName(), gameObject().name);
    }
    if (!_character) {
        Log::Error("{} on \"{}\": no Character on the object; its model cannot turn", TypeName(), gameObject().name);
    } else if (!_character->CharacterModel) {
        Log::Error("{} on \"{}\": the Character has no CharacterModel; nothing turns", TypeName(), gameObject().name);
    }
}

void CharacterMover::Move(Vector2 Direction, float Multiplier)
{
    if (!Movable) return;
    // Normalized gives zero for a direction no longer than 0.00001.
    const Vector2 unit = Direction.Normalized();
    const float s = SpeedProcessor.ProcessData(speed);
    if (Rigidbody* const rb = _rg.Get()) {
        // The length of Direction does not matter: (3, 4) becomes (0.6, 0.8), and a folded speed
        // of 5 with Multiplier 1 gives the velocity (3, 4, 0).
        rb->SetVelocity({unit.x * s * Multiplier, unit.y * s * Multiplier, 0.0f});
    }
}

void CharacterMover::MoveBySpeed(Vector2 Direction, float moveSpeed)
{
    if (!Movable) return;
    const Vector2 unit = Direction.Normalized();
    if (Rigidbody* const rb = _rg.Get()) {
        rb->SetVelocity({unit.x * moveSpeed, unit.y * moveSpeed, 0.0f});
    }
}

Transform* CharacterMover::Model() const
{
    const Character* const character = _character.Get();
    GameObject* const model = character != nullptr ? character->CharacterModel.Get() : nullptr;
    return model != nullptr ? &model->transform() : nullptr;
}

void CharacterMover::SetModelYaw(float yaw) const
{
    if (Transform* const model = Model()) {
        model->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

void CharacterMover::LerpFaceDirection(int FaceDirection)
{
    if (!Movable) return;
    const Transform* const model = Model();
    if (model == nullptr) return;
    // Linear on the angle value, not the shortest turn: 215 -> 145 swings back
    // through 180 rather than round through 0.
    const float y = model->EulerAngles().y;
    const float target = static_cast<float>(FaceYaw(FaceDirection));
    // From yaw 180 toward 215 at RotateSpeed 0.2, one call turns 7 degrees to 187 and the next 5.6
    // more. The share is taken per call, not per second.
    SetModelYaw(y + (target - y) * Mathf::Clamp01(RotateSpeed));
}

void CharacterMover::ForceFaceDirection(int FaceDirection) { SetModelYaw(static_cast<float>(FaceYaw(FaceDirection))); }

void CharacterMover::StopMove()
{
    if (Rigidbody* const rb = _rg.Get()) {
        rb->SetVelocity(Vector3::Zero());
    }
}

void CharacterMover::SetMoveable(bool movable)
{
    Movable = movable;
    // A body left with its last velocity would glide on through the freeze.
    if (!movable) StopMove();
}

void CharacterMover::AddFreeze()
{
    ++freezeCount_;
    // Done for each hold, not just the first, so a body set moving in between is stopped again.
    SetMoveable(false);
}

void CharacterMover::RemoveFreeze()
{
    // A release without a hold is ignored. Otherwise the count would fall to -1, and the next
    // AddFreeze would bring it only to 0, which IsFrozen reads as free.
    if (freezeCount_ == 0) return;
    --freezeCount_;
    // With two holds, the first release takes the count from 2 to 1 and changes nothing else; the
    // second reaches 0 and allows movement. The velocity stays zero until something sets it again.
    if (freezeCount_ == 0) SetMoveable(true);
}

REGISTER_COMPONENT(CharacterMover);

} // namespace game
