#pragma once

// The camera rig: late in every frame (after every LateUpdate, before world-anchored UI) it
// puts the main camera where the live virtual camera asks, blending over BlendTime seconds
// of game time with an ease in and out whenever the live virtual camera changes. The first
// virtual camera it sees is cut to. Without a main camera or a virtual camera it does nothing.
// Add it to the world before the UI system, so labels follow the camera's final place.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public WorldSystem {
public:
    // Refused (error line) when negative or not finite; 0 cuts.
    void SetBlendTime(float seconds);
    float BlendTime() const { return blendTime_; }

    VirtualCamera* ActiveCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    void LateFrame() override;

private:
    Ref<VirtualCamera> active_;
    float blendTime_ = 1.0f;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    Vector3 blendFromPosition_;
    float blendFromSize_ = 0.0f;
};

} // namespace engine
