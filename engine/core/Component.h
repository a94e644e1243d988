#pragma once

// Behaviour or data attached to a GameObject. Concrete classes put
// ENGINE_COMPONENT(T) in their body. An optional field visitor
//   template <class V> void Fields(V& v) { v("Speed", Speed); v("Target", Target); }
// lets Instantiate point copied Refs at the copied tree (and lets the asset
// layer load and write the fields).

#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    // False only for a copy not yet attached by Instantiate.
    bool HasGameObject() const { return gameObject_ != nullptr; }
    Transform& transform() const;

    virtual const ComponentType& Type() const = 0;
    std::string_view TypeName() const { return Type().name; }
    // Points Refs into the original tree at the copy (see RefRemap.h).
    virtual void RemapRefs(const RefRemap& remap) {}

    // True once Destroy was called on the component or its object; it stays
    // usable until the end of the frame.
    bool IsDestroyRequested() const;

    bool CompareTag(std::string_view tag) const;

    // Forwarders to the owning object (defined in GameObject.h).
    template <class I>
    I* GetComponent() const;
    template <class I>
    bool TryGetComponent(I*& out) const;
    template <class I>
    std::vector<I*> GetComponents() const;
    template <class I>
    I* GetComponentInChildren(bool includeInactive = false) const;
    template <class I>
    std::vector<I*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class I>
    I* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() { kind_ = Kind::Component; }
    // A copy belongs to nobody until Instantiate attaches it.
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component& other)
    {
        Object::operator=(other);
        return *this;
    }

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    friend struct ObjectFactory;

    GameObject* gameObject_ = nullptr;
    bool destroyRequested_ = false;
};

} // namespace engine

// The template forwarders above are defined in GameObject.h.
