#pragma once

// Tracks one pointer drag for the on-screen joystick: where and when it began,
// and the pointer's offset from there scaled by DragMultiplier (pixels to the
// joystick's units).

#include "engine/assets/FieldRules.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/Common.h"

namespace game {

class UIDragUtils final : public Behaviour {
    ENGINE_COMPONENT(UIDragUtils)
    UIDragUtils() = default;

    bool IsDragging = false;
    float DragStartTime = 0.0f;
    Vector2 DragStartPosition;
    float UpTime = 0.0f;
    Vector2 CurrentPosition;
    Ref<Camera> UICamera;
    float DragMultiplier = 0.0f;

    void StartDrag();
    void EndDrag();
    Vector2 GetDragVector();
    float GetDragTime() const;

    template <class V>
    void Fields(V& v)
    {
        v("IsDragging", IsDragging);
        v("DragStartTime", DragStartTime);
        v("DragStartPosition", DragStartPosition);
        v("UpTime", UpTime);
        v("CurrentPosition", CurrentPosition);
        v("UICamera", UICamera);
        v("DragMultiplier", DragMultiplier, NotZero);
    }

protected:
    void Start() override;
};

} // namespace game
