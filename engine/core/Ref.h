#pragma once

// Ref<T>: the one way to hold on to another object. It reads as null from the
// moment the object's destruction takes effect (the end of the frame in which
// it was destroyed); before that the object is still readable through it.
// Works for interfaces too, as long as the referenced thing is an Object.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when a null or gone Ref is dereferenced; the lifecycle guards turn it
// into an error line naming the object instead of a crash.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    Ref(T* ptr) { Assign(ptr); } // NOLINT(google-explicit-constructor)

    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) // NOLINT(google-explicit-constructor)
        : ptr_(other.ptr_), id_(other.id_), slot_(other.slot_)
    {
    }

    // The object, or null once its destruction has taken effect.
    T* Get() const { return (ptr_ != nullptr && detail::SlotHolds(slot_, id_)) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Id of the object this Ref was made for; stays the same after the object
    // is gone (0 for a Ref that never held anything).
    uint64_t Id() const { return id_; }
    // True when the Ref was made for an object that is gone by now.
    bool IsGone() const { return id_ != 0 && Get() == nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For RefRemap: points this Ref at the same part of `copy`, an object of
    // the very class of the (live) object it points at now.
    void RebindToCopy(Object* copy)
    {
        const Object* original = detail::SlotObject(slot_, id_);
        if (original == nullptr || copy == nullptr) {
            return;
        }
        const std::ptrdiff_t offset = reinterpret_cast<const char*>(ptr_) - reinterpret_cast<const char*>(original);
        ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
        id_ = copy->GetInstanceID();
        slot_ = copy->RegistrySlot();
    }

private:
    template <class U>
    friend class Ref;

    void Assign(T* ptr)
    {
        if (ptr == nullptr) {
            return;
        }
        const Object* obj = nullptr;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            obj = static_cast<const Object*>(ptr);
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> of a non-object type needs a polymorphic interface");
            obj = dynamic_cast<const Object*>(ptr);
        }
        if (obj == nullptr) {
            return;
        }
        ptr_ = ptr;
        id_ = obj->GetInstanceID();
        slot_ = obj->RegistrySlot();
    }

    T* Checked() const
    {
        T* p = Get();
        if (p == nullptr) {
            throw MissingReference(id_ == 0 ? "reference was never set" : "referenced object has been destroyed");
        }
        return p;
    }

    T* ptr_ = nullptr;
    uint64_t id_ = 0;
    uint32_t slot_ = 0;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.Id()); }
};
