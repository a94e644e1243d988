/*
 * Turns the pointer's movement between frames into object movement timed on the real clock.
 * StartDeltaMove sets the mark that Update measures from, and Update moves that mark on after each
 * active frame.
 */
#include "game/MoveFunction/ShootTargetMover.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

namespace {

Vector3 Pointer()
{
    const Vector2 p = Input::MousePosition();
    return Vector3(p.x, p.y, 0.0f);
}

} // namespace

void ShootTargetMover::StartDeltaMove()
{
    CurrentMousePos = Pointer();
    LastMousePos = CurrentMousePos;
}

void ShootTargetMover::EnableMouseMove()
{
    MouseMove = true;
    // The mark is not updated while moving is off, so without this the first frame would count all
    // the pointer travel since then.
    StartDeltaMove();
}

void ShootTargetMover::Update()
{
    if (!MouseMove) return;
    CurrentMousePos = Pointer();
    MouseDeltaMovePos = CurrentMousePos - LastMousePos;
    Vector3 delta = MouseDeltaMovePos;
    // Caps k at 1: with a range of 120, 60 pixels give half speed and 240 give full speed.
    if (delta.Magnitude() > MaxDragRange) delta = delta.Normalized() * MaxDragRange;
    const Vector3 dir = Vector3(delta.x, delta.y, 0.0f).Normalized(); // zero at 1e-5 or less
    const float k = delta.Magnitude() / MaxDragRange;
    const float now = Time::RealtimeSinceStartup();
    Transform& self = transform();
    self.SetPosition(self.Position() + dir * (k * MoveSpeed * (now - LastRealTime)));
    LastMousePos = Pointer();
    LastRealTime = now;
}

REGISTER_COMPONENT(ShootTargetMover);

} // namespace game
