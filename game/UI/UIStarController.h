#pragma once

// The level stars of a weapon card: made anew at every display over the card's
// star objects. Star i (from 0) is lit, its child "Star" shown, while i is
// below the count; a star object without such a child is left alone.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class UIStarController {
public:
    explicit UIStarController(std::vector<Ref<GameObject>> starObjs) : StarObjs(std::move(starObjs)) {}

    std::vector<Ref<GameObject>> StarObjs;

    void SetActiveStar(int Count);
    // Plays the flicker tween set up on the star object, if it has one.
    void FlickerStar(GameObject& starObj);
    // FlickerStar on star `index` counted from 1; nothing calls it.
    void SetFlickerStar(int index);

private:
    static void ActiveStar(GameObject& starObj);
    static void DeactiveStar(GameObject& starObj);
};

} // namespace game
