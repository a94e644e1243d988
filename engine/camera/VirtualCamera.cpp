/*
 * Keeps a shared list of the enabled virtual cameras, picks the live one from it and works out the
 * position it asks for. OnEnable and OnDisable maintain the list, and each camera remembers its
 * own index there. Live reads the list, while UpdatePose uses only the camera's own settings and
 * the objects it refers to.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

REGISTER_COMPONENT(VirtualCamera);
namespace {

struct VirtualCameraList {
    std::vector<VirtualCamera*> items;
    uint64_t nextStamp = 1;
};

VirtualCameraList& List()
{
    static VirtualCameraList list;
    return list;
}

float ConfineAxis(float centre, float half, float lo, float hi)
{
    // With lo 0 and hi 10, a half of 3 keeps the centre within 3..7. A half of 6 would give the
    // reversed limits 6 and 4, so the middle, 5, is returned instead.
    if (hi - lo <= 2.0f * half) {
        return 0.5f * (lo + hi);
    }
    return Mathf::Clamp(centre, lo + half, hi - half);
}

} // namespace

Vector2 ConfineCentre(Vector2 centre, Vector2 halfExtents, Vector2 boundsMin, Vector2 boundsMax)
{
    return {ConfineAxis(centre.x, halfExtents.x, boundsMin.x, boundsMax.x),
            ConfineAxis(centre.y, halfExtents.y, boundsMin.y, boundsMax.y)};
}

// The list index and stamp keep their defaults, so a copy is not listed until its own OnEnable.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Behaviour(other), priority_(other.priority_), follow_(other.follow_), followOffset_(other.followOffset_),
      orthographicSize_(other.orthographicSize_), confine_(other.confine_), boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_), confineBox_(other.confineBox_)
{
}

// Takes the camera off the list before its memory goes; does nothing if it has already left.
VirtualCamera::~VirtualCamera() { OnDisable(); }

void VirtualCamera::SetBounds(Vector2 a, Vector2 b)
{
    boundsMin_ = Vector2::Min(a, b);
    boundsMax_ = Vector2::Max(a, b);
}

void VirtualCamera::OnEnable()
{
    if (listIndex_ >= 0) {
        return;
    }
    VirtualCameraList& list = List();
    listIndex_ = static_cast<int>(list.items.size());
    enableStamp_ = list.nextStamp++;
    list.items.push_back(this);
}

void VirtualCamera::OnDisable()
{
    if (listIndex_ < 0) {
        return;
    }
    VirtualCameraList& list = List();
    // The last entry fills the gap, so removal needs no search but the list loses its enabling
    // order. When this camera is itself the last, the lines below rewrite its own index, which is
    // why -1 is set at the end.
    VirtualCamera* last = list.items.back();
    list.items[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.items.pop_back();
    listIndex_ = -1;
}

std::span<VirtualCamera* const> VirtualCamera::Enabled() { return List().items; }

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : List().items) {
        // Stamps differ for every enabling, so ties are settled: priorities 10, 10, 5 with stamps
        // 1, 4, 7 pick the second.
        if (best == nullptr || v->priority_ > best->priority_ ||
            (v->priority_ == best->priority_ && v->enableStamp_ > best->enableStamp_)) {
            best = v;
        }
    }
    return best;
}

Vector3 VirtualCamera::UpdatePose(Vector2 halfExtents)
{
    Transform& self = transform();
    if (Transform* target = follow_.Get()) {
        const Vector3 t = target->Position();
        const Vector3 own = self.Position();
        self.SetPosition({t.x + followOffset_.x, t.y + followOffset_.y, own.z});
    }
    // From here only the returned pose changes; the confined position is not written to the
    // transform.
    Vector3 pose = self.Position();
    if (confine_) {
        const Vector2 c = ConfineCentre(pose.XY(), halfExtents, boundsMin_, boundsMax_);
        pose.x = c.x;
        pose.y = c.y;
    }
    // Applied after the bounds, so the box wins where the two disagree. It limits the centre
    // alone, and the view may reach past it.
    if (const BoxCollider* box = confineBox_.Get()) {
        const Aabb area = box->Bounds();
        pose.x = Mathf::Clamp(pose.x, area.min.x, area.max.x);
        pose.y = Mathf::Clamp(pose.y, area.min.y, area.max.y);
    }
    return pose;
}

} // namespace engine
