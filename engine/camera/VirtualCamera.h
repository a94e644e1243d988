#pragma once

// One shot the camera rig can take: where the main camera should be and how much it should
// show. The rig (CameraBrain) puts the main camera on the live virtual camera, the enabled one
// with the highest Priority (of equals, the one enabled last), and blends over BlendTime when
// the live one changes.
//
// With a Follow target the virtual camera moves itself to the target's x and y plus
// FollowOffset, keeping its own z. With ConfineToBounds the view is kept inside the box
// BoundsMin..BoundsMax (centred on the box along an axis where the box is smaller than the
// view). With a ConfineBox the camera's centre is kept inside that box collider's rectangle
// as it lies in the world at that moment (its object's place and scale, its Center and Size;
// a turned box confines to the upright rectangle around it), whether or not the collider is
// enabled: a box of width 0
// holds the camera on the box's middle along x. The box is read afresh every frame, so
// whoever resizes it steers the camera.

#include <span>

#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

class VirtualCamera final : public Behaviour {
    ENGINE_COMPONENT(VirtualCamera)
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other);
    VirtualCamera& operator=(const VirtualCamera&) = delete;
    ~VirtualCamera() override;

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = Ref<Transform>(target); }
    Vector2 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(Vector2 offset) { followOffset_ = offset; }

    // 0 keeps the main camera's own size.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    bool ConfineToBounds() const { return confine_; }
    Vector2 BoundsMin() const { return boundsMin_; }
    Vector2 BoundsMax() const { return boundsMax_; }
    // Corners in any order.
    void SetBounds(Vector2 a, Vector2 b);
    void SetConfineToBounds(bool on) { confine_ = on; }

    BoxCollider* ConfineBox() const { return confineBox_.Get(); }
    void SetConfineBox(BoxCollider* box) { confineBox_ = Ref<BoxCollider>(box); }

    // Moves to the follow target, if any, and returns the camera position this shot asks for,
    // for a view of `halfExtents` world units each side of its centre.
    Vector3 UpdatePose(Vector2 halfExtents);

    // The enabled virtual camera on an active object with the highest priority, or null.
    static VirtualCamera* Live();
    static std::span<VirtualCamera* const> Enabled();

    template <class V>
    void Fields(V& v)
    {
        v("Priority", priority_);
        v("Follow", follow_);
        v("FollowOffset", followOffset_);
        v("OrthographicSize", orthographicSize_, AtLeast(0));
        v("ConfineToBounds", confine_);
        v("BoundsMin", boundsMin_);
        v("BoundsMax", boundsMax_);
        v("ConfineBox", confineBox_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Vector2 followOffset_;
    float orthographicSize_ = 0.0f;
    bool confine_ = false;
    Vector2 boundsMin_;
    Vector2 boundsMax_;
    Ref<BoxCollider> confineBox_;
    int listIndex_ = -1;
    uint64_t enableStamp_ = 0;
};

// The camera centre that keeps a view of `halfExtents` inside the box; along an axis where the
// box is smaller than the view, the box's middle.
Vector2 ConfineCentre(Vector2 centre, Vector2 halfExtents, Vector2 boundsMin, Vector2 boundsMax);

} // namespace engine
