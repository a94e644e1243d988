#pragma once

// A star pickup: one star for the player that walks over it, up to its cap:
// a yellow star raises the count to at most 3, a blue one to at most 6. The
// colour is rolled when the pickup is enabled: blue with BlueStarPossibility
// once the player already has 3 stars, else yellow. A star never flies to the
// player ("FinishEquipWeapon" leaves it where it lies), so after an elite
// wave the level waits until the stars on the field have been walked over.
//
//     { "type": "PickableStar", "NormalStarModel": "Yellow", "BlueStarModel": "Blue",
//       "BlueStarPossibility": 0.3 }

#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableStar : public PickableObjects {
    ENGINE_COMPONENT(PickableStar)
public:
    // The count this star can raise the player's to.
    int MaxAddedLevel = 3;
    Ref<GameObject> NormalStarModel;
    Ref<GameObject> BlueStarModel;
    float BlueStarPossibility = 0.3f;

    void OnPick(Character& character) override;

    // Cap 6, the blue model shown.
    void EnableBlueStar();
    // Cap 3, the yellow model shown.
    void EnableYellowStar();

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("MaxAddedLevel", MaxAddedLevel);
        v("NormalStarModel", NormalStarModel);
        v("BlueStarModel", BlueStarModel);
        v("BlueStarPossibility", BlueStarPossibility, AtLeast(0), AtMost(1));
    }

protected:
    // In place of the base's: the colour roll, and no subscription.
    void OnEnable() override;
    void OnDisable() override {}
};

} // namespace game
