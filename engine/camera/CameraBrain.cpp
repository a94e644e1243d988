/*
 * Drives the main camera from the live virtual camera once per LateFrame. A change of live camera
 * stores the main camera's present position and size as the start of a blend, and later frames
 * move from there towards the new pose.
 */
#include "engine/camera/CameraBrain.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

void CameraBrain::SetBlendTime(float seconds)
{
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Error("camera rig: blend time {} refused (must be 0 or more)", seconds);
        return;
    }
    blendTime_ = seconds;
}

void CameraBrain::LateFrame()
{
    Camera* camera = Camera::Main();
    VirtualCamera* live = VirtualCamera::Live();
    if (camera == nullptr || live == nullptr) {
        // The active camera and any blend stay as they are, so blend time does not advance on such
        // frames.
        return;
    }
    Transform& cameraTransform = camera->transform();
    const float currentSize = camera->OrthographicSize();

    if (live != active_.Get()) {
        // Only the very first shot is a cut; every later change of shot blends, also when
        // the previous live camera has gone.
        blending_ = active_.Id() != 0 && blendTime_ > 0.0f;
        blendElapsed_ = 0.0f;
        // Taken from where the camera is now, so a change in the middle of a blend goes on without
        // a jump.
        blendFromPosition_ = cameraTransform.Position();
        blendFromSize_ = currentSize;
        active_ = Ref<VirtualCamera>(live);
    }

    const float targetSize = live->OrthographicSize() > 0.0f ? live->OrthographicSize() : currentSize;
    OrthoView view = camera->View();
    // The pose is worked out for the size the shot will end at, not for the size partway through a
    // blend.
    view.orthographicSize = targetSize;
    Vector3 position = live->UpdatePose(view.HalfExtents());
    float size = targetSize;

    if (blending_) {
        blendElapsed_ += Time::DeltaTime();
        // With a blend time of 2 seconds, 0.5 seconds elapsed gives 0.25.
        const float t = Mathf::Clamp01(blendElapsed_ / blendTime_);
        const float eased = Mathf::SmoothStep(0.0f, 1.0f, t);
        // The end point is this frame's pose, so the blend follows a virtual camera that is itself
        // moving.
        position = Vector3::LerpUnclamped(blendFromPosition_, position, eased);
        size = Mathf::LerpUnclamped(blendFromSize_, targetSize, eased);
        if (t >= 1.0f) {
            blending_ = false;
        }
    }
    cameraTransform.SetPosition(position);
    if (size > 0.0f && size != currentSize) {
        camera->SetOrthographicSize(size);
    }
}

} // namespace engine
