#pragma once

// Position, rotation and scale of a GameObject, relative to its parent. Every
// GameObject has exactly one, always its first component. World values are
// computed through the parent chain on demand.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    static const ComponentType& StaticType();
    const ComponentType& Type() const override { return StaticType(); }

    // World space. A root's world values are its local ones; bullets are
    // roots, so that case is answered here without a call.
    Vector3 Position() const { return parent_ == nullptr ? localPosition_ : ChildPosition(); }
    void SetPosition(Vector3 worldPosition)
    {
        if (parent_ == nullptr) {
            localPosition_ = worldPosition;
        } else {
            SetChildPosition(worldPosition);
        }
        Placed();
    }
    Quaternion Rotation() const { return parent_ == nullptr ? localRotation_ : ChildRotation(); }
    void SetRotation(Quaternion worldRotation)
    {
        if (parent_ == nullptr) {
            localRotation_ = worldRotation;
        } else {
            SetChildRotation(worldRotation);
        }
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 eulerDeg) { SetRotation(Quaternion::Euler(eulerDeg)); }
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Product of the scales up the chain (rotation skew ignored).
    Vector3 LossyScale() const { return parent_ == nullptr ? localScale_ : ChildLossyScale(); }

    // Relative to the parent.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p)
    {
        localPosition_ = p;
        Placed();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 eulerDeg) { localRotation_ = Quaternion::Euler(eulerDeg); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s)
    {
        localScale_ = s;
        Placed();
    }

    // The object's own axes in world space.
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    // Turns the object the shortest way so that its own axis points along the direction.
    void SetUp(Vector3 direction);
    void SetRight(Vector3 direction);
    void SetForward(Vector3 direction);

    // Space::Self turns about the object's own axes, Space::World about the world's.
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float deg, Space space = Space::Self);
    // Turns position and orientation about the world line through `point` along
    // `axis`; a zero axis turns nothing.
    void RotateAround(Vector3 point, Vector3 axis, float deg);
    // Space::Self moves along the object's own axes (rotation only, no scale).
    void Translate(Vector3 offset, Space space = Space::Self)
    {
        const Vector3 worldOffset = space == Space::Self ? TransformDirection(offset) : offset;
        if (parent_ == nullptr) {
            localPosition_ += worldOffset;
        } else {
            SetChildPosition(ChildPosition() + worldOffset);
        }
        Placed();
    }
    // Points the forward (+z) axis at the target; nothing when it is at the object.
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    // Like TransformPoint without the position: rotation and scale.
    Vector3 TransformVector(Vector3 localVector) const;

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Refused with an error line when the new parent is this object or one of
    // its children, or when it mixes a prototype with a scene object. The
    // object keeps its world position, rotation and scale unless
    // worldPositionStays is false (then it keeps its local values).
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    // Direct child by name, or a path "a/b/c" through children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    // Position among its siblings (among the scene's roots for a root).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    const std::vector<Transform*>& Children() const { return children_; }

    // The first and last byte of what a root's Position, Rotation and their
    // setters touch, for batches that ask for it ahead of time.
    const void* HotBegin() const { return &localPosition_; }
    const void* HotEnd() const { return reinterpret_cast<const char*>(&parent_ + 1) - 1; }

    // One watcher, for the whole program, may follow where objects stand and
    // how large they are: it is told after every change of a watched object's
    // own position, scale or parent (not of its rotation, nor of a parent's
    // move), with the token the object was given. The physics keeps its
    // settled circles with this. Token 0 watches nothing; copies of an object
    // start unwatched.
    using PlaceWatcher = void (*)(uint32_t token, const Transform& transform);
    static void SetPlaceWatcher(PlaceWatcher watcher) { placeWatcher_ = watcher; }
    void SetPlaceWatch(uint32_t token) { placeToken_ = token; }
    uint32_t PlaceWatch() const { return placeToken_; }
    // Sets a root's position and rotation without telling the watcher: for an
    // owner that brings the watcher's copy up to date itself.
    void SetPoseUnwatched(Vector3 rootPosition, Quaternion rootRotation)
    {
        if (parent_ != nullptr) {
            // Not a root after all: the watcher hears of it as of any move.
            SetPosition(rootPosition);
            SetRotation(rootRotation);
            return;
        }
        localPosition_ = rootPosition;
        localRotation_ = rootRotation;
    }

private:
    friend class GameObject;
    friend class World;
    friend struct ObjectFactory;

    Transform() { kind_ = Kind::Transform; }

    // The world values of an object with a parent.
    Vector3 ChildPosition() const;
    void SetChildPosition(Vector3 worldPosition);
    Quaternion ChildRotation() const;
    void SetChildRotation(Quaternion worldRotation);
    Vector3 ChildLossyScale() const;
    void Placed() const
    {
        if (placeToken_ != 0) placeWatcher_(placeToken_, *this);
    }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    uint32_t placeToken_ = 0; // fills the gap before parent_: the object keeps its size
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    static inline PlaceWatcher placeWatcher_ = nullptr;
};

} // namespace engine

// Most users of a Transform walk to its object.
#include "engine/core/GameObject.h"
