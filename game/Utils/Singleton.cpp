#include "game/Utils/Singleton.h"

#include "engine/core/WorldSystem.h"

#include <memory>

namespace game {
namespace {

// Rides along in each world only to carry its serial; it does nothing per frame.
class WorldSerialTag final : public engine::WorldSystem {
public:
    explicit WorldSerialTag(uint64_t value) : serial(value) {}
    const uint64_t serial;
};

} // namespace

uint64_t SingletonWorldSerial(engine::World* world)
{
    if (world == nullptr) {
        return 0;
    }
    if (const WorldSerialTag* tag = world->GetSystem<WorldSerialTag>()) {
        return tag->serial;
    }
    static uint64_t next = 0;
    return world->AddSystem(std::make_unique<WorldSerialTag>(++next))->serial;
}

} // namespace game
