#pragma once

// Placed beside a SimpleShooter: every bullet that shooter makes is a
// weighted random pick among these templates, whatever template the
// configuration names.
//
//     { "type": "BulletReplacer", "RandomObjs": [
//         { "weight": 3, "Obj": "templates/bullets/round.json" },
//         { "weight": 1, "Obj": "templates/bullets/star.json" } ] }

#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/Common.h"
#include "game/Utils/RandomUtils.h"

namespace game {

class BulletReplacer : public Behaviour {
    ENGINE_COMPONENT(BulletReplacer)
public:
    // The candidate templates with their whole-number weights (>= 0).
    std::vector<WeightedObj<TemplateRef>> RandomObjs;

    // A weighted pick from RandomObjs; `Obj` is ignored. Null for an empty
    // list (or all weights 0): the step then makes no bullet.
    const GameObject* ProcessBullet(const GameObject* Obj);

    template <class V>
    void Fields(V& v)
    {
        v("RandomObjs", RandomObjs, Rule(&WeightsAtLeastZero, "every weight must be >= 0"));
    }

protected:
    // Its shooter must not call into a replacer that is gone.
    void OnDestroy() override;

private:
    static bool WeightsAtLeastZero(const std::vector<WeightedObj<TemplateRef>>& entries);
};

} // namespace game
