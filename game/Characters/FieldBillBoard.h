#pragma once

// Keeps a child object facing the world's forward axis (0, 0, 1) whatever its
// parents' rotation, every frame.
//
// In a template: { "type": "FieldBillBoard", "Field": "Label" }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class FieldBillBoard final : public Behaviour {
    ENGINE_COMPONENT(FieldBillBoard)
    FieldBillBoard() = default;

    Ref<Transform> Field;

    template <class V>
    void Fields(V& v)
    {
        v("Field", Field, Required);
    }

protected:
    void Update() override;
};

} // namespace game
