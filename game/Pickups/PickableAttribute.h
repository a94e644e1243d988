#pragma once

// An attribute pickup: raises one of the player's attributes and shows what it
// gave on a label over the player (AttrDesc followed by the amount). The label
// template PickInfo removes itself.
//
//     { "type": "PickableAttribute", "pickEffectType": "SpeedUp", "SpeedUpData": 0.5,
//       "AttrDesc": "速度+", "PickInfo": "templates/pickups/PickInfo.json" }

#include <string>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableAttribute : public PickableObjects {
    ENGINE_COMPONENT(PickableAttribute)
public:
    enum class PickEffectEnum { AtkUp = 0, MaxHpUp = 1, HpRecover = 2, DefenseUp = 3, SpeedUp = 4 };
    friend ENGINE_ENUM_NAMES(PickEffectEnum, AtkUp, MaxHpUp, HpRecover, DefenseUp, SpeedUp)

    static constexpr Vector3 kLabelOffset{0.0f, 1.5f, 0.0f};

    PickEffectEnum pickEffectType = PickEffectEnum::AtkUp;
    TemplateRef PickInfo;
    Color InfoColor = Color::White();
    std::string AttrDesc;
    // Filled when collected.
    Ref<PlayerAttributes> attr;
    int AtkUpData = 0;
    int MaxHpData = 0;
    int HpRecoverData = 0;
    int DefenseUpData = 0;
    float SpeedUpData = 0.0f;
    // The amount given, as the label shows it; filled when collected.
    std::string dataStr;

    void OnPick(Character& character) override;
    // Applies the attribute to `attr` and fills dataStr.
    void PickEffect();

    // A float as the shortest text that reads back as the same float ("0.5", "2").
    static std::string FloatText(float value);

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("pickEffectType", pickEffectType);
        v("PickInfo", PickInfo);
        v("InfoColor", InfoColor);
        v("AttrDesc", AttrDesc);
        v("AtkUpData", AtkUpData);
        v("MaxHpData", MaxHpData);
        v("HpRecoverData", HpRecoverData);
        v("DefenseUpData", DefenseUpData);
        v("SpeedUpData", SpeedUpData);
    }
};

} // namespace game
