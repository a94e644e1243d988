/*
 * Turns drag broadcasts into movement, facing and animation. Init puts HandleDrag on the event
 * chain and OnDisable takes it off, with listening_ recording which of the two happened last. In
 * between, a drag moves the player and shows "Moving", while a broadcast without one shows "Idle"
 * and stops it.
 */
#include "game/Characters/PlayerMove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "game/Utils/EventCenter.h"

namespace game {

namespace {
constexpr const char* kDraggingEvent = "DraggingEvent";
}

PlayerMove::PlayerMove(const PlayerMove& other) : CharacterMover(other), animator(other.animator) {}

void PlayerMove::Init()
{
    CharacterMover::Init();
    if (!animator) {
        Log::Error("PlayerMove on \"{}\": no animator set; \"Moving\" and \"Idle\" are not shown", gameObject().name);
    }
    ForceFaceDirection(-1);
    EventCenter::AddListener<bool, Vector3>(kDraggingEvent, CallBack<bool, Vector3>(this, &PlayerMove::HandleDrag));
    listening_ = true;
}

void PlayerMove::OnDisable()
{
    // Only what was added is removed: a player disabled before its start (or a
    // second time) never reached the chain, and the event centre would refuse.
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener<bool, Vector3>(kDraggingEvent, CallBack<bool, Vector3>(this, &PlayerMove::HandleDrag));
}

void PlayerMove::SetAnimatorBools(bool moving) const
{
    Animator* const anim = animator.Get();
    if (anim == nullptr) return;
    if (moving) {
        anim->SetBool("Moving", true);
        anim->SetBool("Idle", false);
    } else {
        anim->SetBool("Idle", true);
        anim->SetBool("Moving", false);
    }
}

void PlayerMove::HandleDrag(bool Dragging, Vector3 dir)
{
    if (Dragging) {
        // The drag's Z becomes the second movement axis: dir (0.6, 0, -0.8) moves along (0.6,
        // -0.8).
        Move(Vector2(dir.x, dir.z), 1.0f);
        SetAnimatorBools(true);
        // Facing takes its sign from X alone: 0.6 gives -1, the side set in Init, while -0.6 and
        // exactly 0 give 1.
        LerpFaceDirection(dir.x > 0.0f ? -1 : 1);
    } else {
        SetAnimatorBools(false);
        StopMove();
    }
}

REGISTER_COMPONENT(PlayerMove);

} // namespace game
