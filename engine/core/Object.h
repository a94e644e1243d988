#pragma once

// Base of everything that lives in a scene: game objects and their components.
// Every object draws an id that is never handed out again, so tables keyed by
// objects stay correct after an object is gone and a new one reuses its memory.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/LowestFirst.h"

namespace engine {

class Object;

namespace detail {

// One slot per live object. A Ref remembers (slot, id); the object is alive
// while its slot still carries that id, an O(1) test that never touches the
// object itself (which may already be freed).
struct ObjectSlot {
    uint64_t id = 0;
    Object* object = nullptr;
};

struct ObjectRegistry {
    std::vector<ObjectSlot> slots;
    // Lowest first: the objects of one bullet, made together, take neighbouring slots.
    LowestFirst freeSlots;
    uint64_t nextId = 1;
    std::size_t liveCount = 0;
};

// Process-wide and never torn down, so objects released during static
// destruction still find it.
ObjectRegistry& Registry();

inline bool SlotHolds(uint32_t slot, uint64_t id)
{
    const ObjectRegistry& r = Registry();
    return slot < r.slots.size() && r.slots[slot].id == id && id != 0;
}

// The live object in that slot if it still carries that id.
inline Object* SlotObject(uint32_t slot, uint64_t id)
{
    return SlotHolds(slot, id) ? Registry().slots[slot].object : nullptr;
}

} // namespace detail

class Object {
public:
    virtual ~Object();

    // Stable for the object's whole life and never reused afterwards.
    uint64_t GetInstanceID() const { return id_; }

    std::string name;

    // Slot in the registry, for Ref.
    uint32_t RegistrySlot() const { return slot_; }

    // What kind of object this is, without a dynamic_cast on hot paths.
    bool IsGameObject() const { return kind_ == Kind::GameObject; }
    bool IsComponent() const { return kind_ >= Kind::Component; }
    bool IsBehaviour() const { return kind_ == Kind::Behaviour; }
    bool IsTransform() const { return kind_ == Kind::Transform; }

    // Number of objects currently alive (all worlds, prototypes included).
    static std::size_t LiveCount();
    // The live object with this id, or null when it never existed or is gone.
    static Object* FindByInstanceID(uint64_t id);

protected:
    enum class Kind : uint8_t { Other, GameObject, Component, Behaviour, Transform };

    Object();
    explicit Object(std::string objectName);
    // A copy is a new object: it gets its own id and keeps only the name.
    Object(const Object& other);
    Object& operator=(const Object& other);

private:
    void Register();

    uint64_t id_ = 0;
    uint32_t slot_ = 0;

protected:
    Kind kind_ = Kind::Other; // set by each base class's constructors
};

} // namespace engine
