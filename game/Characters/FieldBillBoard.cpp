/*
 * Resets the referenced child's forward axis every frame, skipping a reference that is gone.
 */
#include "game/Characters/FieldBillBoard.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(FieldBillBoard);

void FieldBillBoard::Update()
{
    if (Transform* const field = Field.Get()) field->SetForward(Vector3(0.0f, 0.0f, 1.0f));
}

} // namespace game
