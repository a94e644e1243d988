/*
 * Turns local position, rotation and scale into world values and back by recursing through the
 * parent pointers, and edits the tree those pointers form. Nothing is cached, so a change to a
 * parent shows in its children at the next read, and deep chains cost more per call. The world
 * setters convert a value into the parent's space and store only the local result. SetParent ties
 * the two halves together: it reads the world pose, moves the object from one list of siblings or
 * roots to another, then restores the pose and settles the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// A zero scale component has no inverse; such an axis maps back to 0.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// Works per axis: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vector3 DivideBy(Vector3 v, Vector3 s) { return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)}; }

} // namespace

const ComponentType& Transform::StaticType()
{
    // Copied with its object, never on its own.
    static const ComponentType type = [] {
        // Runs once, on the first call, so the type takes a single index however often it is asked
        // for.
        ComponentType t;
        t.name = "Transform";
        t.index = detail::NextComponentTypeIndex();
        return t;
    }();
    return type;
}

// Reads parent_ unchecked, as do the other Child functions; the inline accessors come here only
// when there is a parent.
Vector3 Transform::ChildPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetChildPosition(Vector3 worldPosition) { localPosition_ = parent_->InverseTransformPoint(worldPosition); }

Quaternion Transform::ChildRotation() const { return parent_->Rotation() * localRotation_; }

void Transform::SetChildRotation(Quaternion worldRotation)
{
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    localRotation_ = Quaternion::Inverse(parent_->Rotation()) * worldRotation;
}

Vector3 Transform::ChildLossyScale() const { return Vector3::Scale(parent_->LossyScale(), localScale_); }

void Transform::SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction)); }

void Transform::SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction)); }

void Transform::SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

void Transform::Rotate(Vector3 eulerDeg, Space space)
{
    const Quaternion turn = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // A turn multiplied on the right acts in the object's own axes, so the parent chain is not
        // needed. On the left, as in the other branch, it acts in world axes.
        localRotation_ = localRotation_ * turn;
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float deg, Space space)
{
    const Quaternion turn = Quaternion::AngleAxis(deg, axis);
    if (space == Space::Self) {
        localRotation_ = localRotation_ * turn;
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float deg)
{
    const Quaternion turn = Quaternion::AngleAxis(deg, axis);
    // Swings the offset from the point, keeping its length: an object at (3, 0, 0) turned 180
    // degrees about y around (1, 0, 0) lands at (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up)
{
    const Vector3 direction = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction to look along, so the rotation
    // stays as it is.
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    // Scale, then rotate, then move, then the same again in each ancestor. With position (10, 0,
    // 0), scale 2 and no rotation, a root maps (1, 0, 0) to (12, 0, 0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, localPoint);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    // Undoes TransformPoint in reverse, outermost ancestor first. An axis with zero scale comes
    // back as 0, so the round trip loses it.
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    return DivideBy(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const
{
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, localVector);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    if (path.empty()) {
        return nullptr;
    }
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Without a slash the rest becomes empty and the loop ends after this segment. A trailing
        // slash does the same, so "a/" finds what "a" finds.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name == segment) {
                // The first sibling with the name wins; there is no going back to try a later one
                // of the same name if the rest of the path fails below it.
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at the object itself, so a transform counts as its own child. SetParent relies on
    // that to refuse an object as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (parent_ != nullptr) {
        const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const GameObject& go = gameObject();
    if (go.scene_ != nullptr) {
        return go.scene_->RootSiblingIndex(&go);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    if (parent_ != nullptr) {
        std::vector<Transform*>& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Clamped after the erase, so the index is the final place: among 4 siblings, 3 remain and
        // any index above 3 puts this one last.
        const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + clamped, this);
        return;
    }
    GameObject& go = gameObject();
    if (go.scene_ != nullptr) {
        go.scene_->SetRootSiblingIndex(&go, index);
    }
}

// Relies on the index being clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

bool Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& go = gameObject();
    // Also leaves the sibling order alone: setting the same parent again does not move the object
    // to the end.
    if (parent == parent_) {
        return true;
    }
    if (parent != nullptr) {
        const GameObject& newParent = parent->gameObject();
        // A cycle here would keep every walk up the parents, such as Root or Position, from
        // ending.
        if (parent->IsChildOf(*this)) {
            Log::Error("Cannot parent \"{}\" under \"{}\": that is the object itself or one of its children", go.name,
                       newParent.name);
            return false;
        }
        if (newParent.prototype_ != go.prototype_ || newParent.world_ != go.world_) {
            Log::Error("Cannot parent \"{}\" under \"{}\": one is a template, the other a scene object (or another world)",
                       go.name, newParent.name);
            return false;
        }
    }

    // Read before parent_ changes, since these values are computed through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = go.activeInHierarchy_;

    // Detach.
    if (parent_ != nullptr) {
        std::vector<Transform*>& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (go.scene_ != nullptr) {
        go.scene_->RemoveRoot(&go);
    } else if (go.prototype_) {
        std::vector<GameObject*>& roots = ObjectFactory::PrototypeRoots();
        roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
    }

    // Attach.
    Scene* scene = go.scene_;
    // From here on the world getters and setters work through the new parent.
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        // The object joins its new parent's scene. With no parent it stays in the scene it had and
        // becomes a root there.
        scene = parent->gameObject().scene_;
    } else if (scene != nullptr) {
        scene->AddRoot(&go);
    } else if (go.prototype_) {
        ObjectFactory::PrototypeRoots().push_back(&go);
    }
    if (scene != go.scene_) {
        // The descendants move along, so the whole subtree names one scene.
        go.SetSceneRecursive(scene);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Chosen so that the product up the chain gives the old scale: 2 under a parent of 4
        // becomes 0.5. Under a parent axis of 0 it becomes 0 and the old scale cannot be kept.
        localScale_ = parent_ != nullptr ? DivideBy(worldScale, parent_->LossyScale()) : worldScale;
    }
    // Needed even after SetPosition above, which told the watcher before the scale was rewritten;
    // when local values are kept, this is the only notice of the new parent.
    Placed();

    const bool parentActive = parent_ == nullptr || parent_->gameObject().activeInHierarchy_;
    const bool nowActive = go.activeSelf_ && parentActive;
    // Compares the effective state, not the object's own flag: an active object moved under an
    // inactive parent is deactivated, while one that is itself off stays off under any parent.
    if (wasActive != nowActive) {
        // Templates and objects without a world only have their flags updated; the world is not
        // involved.
        if (go.prototype_ || go.world_ == nullptr) {
            go.RefreshActiveFlags(parentActive);
        } else if (nowActive) {
            go.world_->ActivateTree(go);
        } else {
            go.world_->DeactivateTree(go);
        }
    }
    return true;
}

} // namespace engine
