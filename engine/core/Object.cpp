#include "engine/core/Object.h"

namespace engine {

namespace detail {

ObjectRegistry& Registry()
{
    // Leaked on purpose: objects may still be released during static destruction.
    static ObjectRegistry* const registry = new ObjectRegistry();
    return *registry;
}

} // namespace detail

Object::Object() { Register(); }

Object::Object(std::string objectName) : name(std::move(objectName)) { Register(); }

Object::Object(const Object& other) : name(other.name), kind_(other.kind_) { Register(); }

Object& Object::operator=(const Object& other)
{
    name = other.name;
    return *this;
}

Object::~Object()
{
    detail::ObjectRegistry& r = detail::Registry();
    detail::ObjectSlot& slot = r.slots[slot_];
    slot.id = 0;
    slot.object = nullptr;
    r.freeSlots.Add(slot_);
    --r.liveCount;
}

void Object::Register()
{
    detail::ObjectRegistry& r = detail::Registry();
    id_ = r.nextId++;
    if (!r.freeSlots.Empty()) {
        slot_ = static_cast<uint32_t>(r.freeSlots.TakeLowest());
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
        r.freeSlots.Reserve(r.slots.size());
    }
    r.slots[slot_] = detail::ObjectSlot{id_, this};
    ++r.liveCount;
}

std::size_t Object::LiveCount() { return detail::Registry().liveCount; }

Object* Object::FindByInstanceID(uint64_t id)
{
    if (id == 0) {
        return nullptr;
    }
    // Ids are handed out in order, so a linear scan is the only general way;
    // callers holding a Ref should use it instead.
    for (const detail::ObjectSlot& s : detail::Registry().slots) {
        if (s.id == id) {
            return s.object;
        }
    }
    return nullptr;
}

} // namespace engine
