#pragma once

// What the world knows about a component class: its name, which lifecycle
// steps it overrides (so the frame only calls those), how to copy it and how
// to free it. ENGINE_COMPONENT(T) in the class body fills it in.
//
// All component memory goes through ComponentAllocator<T>: one chunked pool
// per class (see SlotPool.h).

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/RefRemap.h"
#include "engine/core/SlotPool.h"

namespace engine {

class Component;
class Behaviour;
class GameObject;

// Bits of ComponentType::steps.
enum LifecycleStep : uint32_t {
    kStepAwake = 1u << 0,
    kStepOnEnable = 1u << 1,
    kStepStart = 1u << 2,
    kStepUpdate = 1u << 3,
    kStepLateUpdate = 1u << 4,
    kStepFixedUpdate = 1u << 5,
    kStepOnDisable = 1u << 6,
    kStepOnDestroy = 1u << 7,
    kStepOnApplicationQuit = 1u << 8,
    kStepOnTriggerEnter = 1u << 9,
    kStepOnTriggerStay = 1u << 10,
    kStepOnTriggerExit = 1u << 11,
    kStepOnCollisionEnter = 1u << 12,
};

struct ComponentType {
    const char* name = "";
    // Dense, in order of first use; the frame batches calls by it.
    uint32_t index = 0;
    // LifecycleStep bits the class overrides.
    uint32_t steps = 0;
    // sizeof the class (0 for an abstract one): how much of a component the
    // frame step may ask for ahead.
    uint32_t size = 0;
    // Copy-constructs a component of this type (null when it cannot be copied).
    Component* (*clone)(const Component& original) = nullptr;
    // Frees a component made by this type's allocator.
    void (*free)(Component* component) = nullptr;

    bool Overrides(LifecycleStep step) const { return (steps & step) != 0; }
};

namespace detail {
uint32_t NextComponentTypeIndex();
uint32_t ComponentTypeCount();
} // namespace detail

// The single allocation point for components: T's own pool.
template <class T>
struct ComponentAllocator {
    template <class... A>
    static T* New(A&&... args)
    {
        return detail::PoolNew<T>(std::forward<A>(args)...);
    }
    // `c` is a T (its class's ComponentType picked this function).
    static void Free(Component* c) { detail::PoolDelete(static_cast<T*>(c)); }
};

namespace detail {

template <class M, class Base>
constexpr uint32_t StepBit(uint32_t bit)
{
    return std::is_same_v<M, Base> ? 0u : bit;
}

// Friend of every component class, so overrides may be private.
template <class T>
struct ComponentTraits {
    static constexpr uint32_t StepMask()
    {
        if constexpr (!std::is_base_of_v<Behaviour, T>) {
            return 0;
        } else {
            using Plain = void (Behaviour::*)();
            using Other = void (Behaviour::*)(GameObject&);
            return StepBit<decltype(&T::Awake), Plain>(kStepAwake) |
                   StepBit<decltype(&T::OnEnable), Plain>(kStepOnEnable) |
                   StepBit<decltype(&T::Start), Plain>(kStepStart) |
                   StepBit<decltype(&T::Update), Plain>(kStepUpdate) |
                   StepBit<decltype(&T::LateUpdate), Plain>(kStepLateUpdate) |
                   StepBit<decltype(&T::FixedUpdate), Plain>(kStepFixedUpdate) |
                   StepBit<decltype(&T::OnDisable), Plain>(kStepOnDisable) |
                   StepBit<decltype(&T::OnDestroy), Plain>(kStepOnDestroy) |
                   StepBit<decltype(&T::OnApplicationQuit), Plain>(kStepOnApplicationQuit) |
                   StepBit<decltype(&T::OnTriggerEnter), Other>(kStepOnTriggerEnter) |
                   StepBit<decltype(&T::OnTriggerStay), Other>(kStepOnTriggerStay) |
                   StepBit<decltype(&T::OnTriggerExit), Other>(kStepOnTriggerExit) |
                   StepBit<decltype(&T::OnCollisionEnter), Other>(kStepOnCollisionEnter);
        }
    }

    static Component* Clone(const Component& original)
    {
        return ComponentAllocator<T>::New(static_cast<const T&>(original));
    }

    static ComponentType Make(const char* name)
    {
        ComponentType type;
        type.name = name;
        type.index = NextComponentTypeIndex();
        type.steps = StepMask();
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            type.clone = &Clone;
        }
        if constexpr (!std::is_abstract_v<T>) {
            type.free = &ComponentAllocator<T>::Free;
            type.size = static_cast<uint32_t>(sizeof(T));
        }
        return type;
    }

    static void RemapRefs(T& component, const RefRemap& remap)
    {
        if constexpr (requires(T& t, RefRemapVisitor& v) { t.Fields(v); }) {
            RefRemapVisitor visitor(remap);
            component.Fields(visitor);
        }
    }
};

} // namespace detail
} // namespace engine

// Put in the body of every concrete component class (it opens a public
// section). Lifecycle overrides may be public, protected or private in T, but
// not private in an intermediate base.
#define ENGINE_COMPONENT(T)                                                                   \
public:                                                                                       \
    using EngineComponentSelf = T;                                                            \
    friend struct ::engine::detail::ComponentTraits<T>;                                       \
    static const ::engine::ComponentType& StaticType()                                        \
    {                                                                                         \
        static const ::engine::ComponentType type = ::engine::detail::ComponentTraits<T>::Make(#T); \
        return type;                                                                          \
    }                                                                                         \
    const ::engine::ComponentType& Type() const override { return StaticType(); }             \
    void RemapRefs(const ::engine::RefRemap& remap) override                                  \
    {                                                                                         \
        ::engine::detail::ComponentTraits<T>::RemapRefs(*this, remap);                        \
    }
