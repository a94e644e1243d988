#pragma once

// A resource pickup: a key adds one to the run's key count; a star resource
// adds nothing beyond its removal.

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableResources : public PickableObjects {
    ENGINE_COMPONENT(PickableResources)
public:
    enum class PickableResourcesEnum { Key = 0, Star = 1 };
    friend ENGINE_ENUM_NAMES(PickableResourcesEnum, Key, Star)

    PickableResourcesEnum ResourcesType = PickableResourcesEnum::Key;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("ResourcesType", ResourcesType);
    }
};

} // namespace game
