#pragma once

// A dice pickup: when collected it replaces one other pickup on the field
// (Single), chosen at random, or every other one (All) by new loot: a copy of
// PickableSpawner (a SimpleShooter) fires where that pickup lay, and the
// pickup leaves the field without its effect. Pickups already collected or
// taken by a composite or another dice are left alone.
//
//     { "type": "PickableDice", "diceEnum": "Single",
//       "PickableSpawner": "templates/pickups/spawners/DiceLoot.json", "Info": "骰子" }

#include "engine/assets/EnumNames.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableDice : public PickableObjects {
    ENGINE_COMPONENT(PickableDice)
public:
    enum class DiceEnum { All = 0, Single = 1 };
    friend ENGINE_ENUM_NAMES(DiceEnum, All, Single)

    DiceEnum diceEnum = DiceEnum::All;
    TemplateRef PickableSpawner;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("diceEnum", diceEnum);
        v("PickableSpawner", PickableSpawner);
    }
};

} // namespace game
