/*
 * Records a drag from the mouse position and the clock. StartDrag sets the origin that
 * GetDragVector and GetDragTime measure against, so it must come first.
 */
#include "game/Utils/UIDragUtils.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

void UIDragUtils::Start() { UICamera = GetComponentInParent<Camera>(); }

void UIDragUtils::StartDrag()
{
    DragStartTime = Time::TimeSinceStart();
    DragStartPosition = Input::MousePosition();
    IsDragging = true;
}

void UIDragUtils::EndDrag()
{
    IsDragging = false;
    UpTime = Time::TimeSinceStart();
    CurrentPosition = Input::MousePosition();
}

Vector2 UIDragUtils::GetDragVector()
{
    CurrentPosition = Input::MousePosition();
    // With a multiplier of 0.01, a move from (100, 50) to (300, 50) gives (2, 0).
    return (CurrentPosition - DragStartPosition) * DragMultiplier;
}

float UIDragUtils::GetDragTime() const { return Time::TimeSinceStart() - DragStartTime; }

REGISTER_COMPONENT(UIDragUtils);

} // namespace game
