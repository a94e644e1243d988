#pragma once

// The empty kind: changes nothing on the bullet. The starting point for a new kind.
//     { "type": "Template" }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObjTemplate final : public BulletMovementObj {
public:
    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
    }
};

class BulletMovementObjTemplateInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObjTemplateInstance(const BulletMovementObj& obj);

    // The asset as its own class; null for an asset of another class.
    const BulletMovementObjTemplate* MoveObj = nullptr;

    void Update() override;
};

} // namespace game
