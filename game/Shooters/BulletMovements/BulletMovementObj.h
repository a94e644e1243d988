#pragma once

// A movement module: a small designer asset that gives a bullet one extra way
// of moving. One asset is shared by every bullet of every shooter that lists
// it and is never written at run time; each bullet gets its own instance,
// driven by a BulletMovementExecutor on the bullet.
//
// Each kind derives from it and registers itself by name in its .cpp:
//     REGISTER_ASSET_KIND(BulletMovementObj, BulletMovement_ForwardObj, "Forward");

#include <memory>
#include <string>

#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class BulletMovementInstance;

class BulletMovementObj {
public:
    virtual ~BulletMovementObj() = default;

    std::string name;

    // A new, independent per-bullet instance bound to this asset.
    virtual std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const = 0;

    // The base has no fields; a kind's Fields lists its own.
    template <class V>
    void Fields(V& v)
    {
    }
};

} // namespace game
