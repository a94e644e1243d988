#pragma once

// Moves a fighter by setting its rigid body's velocity in the XY plane. The
// speed goes through SpeedProcessor at every move, so attribute and star
// bonuses count from the moment they join the chain. Movable is the freeze
// switch: while it is off, moving and leaning do nothing.
//
// Facing leans the character's model about its vertical axis: yaw 180 looks
// straight at the camera, 145 leans toward +x and 215 toward -x (a face
// direction of -1, 0, 1 gives 180 + 35 * direction).
//
// Freezes may overlap (two status effects from different assets), so they are
// counted: AddFreeze clears Movable and stops the body, and only the
// RemoveFreeze that balances the last AddFreeze sets Movable again.
//
// In a template: { "type": "CharacterMover", "Speed": 5, "RotateSpeed": 0.2 }

#include "engine/assets/DesignerRanges.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/Character.h"
#include "game/Common.h"
#include "game/Utils/Processer.h"

namespace game {

class CharacterMover : public Behaviour {
    ENGINE_COMPONENT(CharacterMover)
public:
    CharacterMover() = default;
    // A copy takes the settings; the chain starts empty (its modifiers belong
    // to the original's partners) and the copy finds its own body and character.
    CharacterMover(const CharacterMover& other);
    CharacterMover& operator=(const CharacterMover&) = delete;

    // Base speed in world units per second.
    float Speed = 5.0f;
    // Share of the remaining turn made by each facing step (used clamped to 0..1).
    float RotateSpeed = 0.2f;
    Ref<Rigidbody> _rg;
    Ref<Character> _character;
    bool Movable = true;
    Processer<float> SpeedProcessor;
    // The base speed the chain folds over, copied from Speed at start.
    float speed = 0.0f;

    // Finds the body and the character on this object.
    virtual void Init();
    // Velocity = unit(Direction) * folded speed * Multiplier, when Movable.
    virtual void Move(Vector2 Direction, float Multiplier);
    // Velocity = unit(Direction) * Speed, without the chain, when Movable.
    virtual void MoveBySpeed(Vector2 Direction, float Speed);
    // One step of the model's yaw toward the face direction's, when Movable.
    virtual void LerpFaceDirection(int FaceDirection);

    // The model's yaw becomes the face direction's at once, even when frozen.
    void ForceFaceDirection(int FaceDirection);
    // Zero velocity, even when frozen.
    void StopMove();
    // Clearing Movable also stops the body, so a frozen character stands still.
    void SetMoveable(bool movable);

    // Counted freeze holds (see the top of this file).
    void AddFreeze();
    void RemoveFreeze();
    bool IsFrozen() const { return freezeCount_ > 0; }
    int FreezeCount() const { return freezeCount_; }

    // The yaw, in degrees, that a face direction turns the model to.
    static int FaceYaw(int FaceDirection) { return FaceDirection * 35 + 180; }

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed, Ranges::Speed);
        v("RotateSpeed", RotateSpeed);
    }

protected:
    void Start() override;

    // The model's transform, or null.
    Transform* Model() const;
    void SetModelYaw(float yaw) const;

private:
    int freezeCount_ = 0;
};

} // namespace game
