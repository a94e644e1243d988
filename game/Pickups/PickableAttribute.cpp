/*
 * Raises one player attribute and reports the amount on a floating label. OnPick looks up the
 * attributes, PickEffect applies the chosen change and leaves its text in dataStr, and the label
 * then joins that text to AttrDesc. The base pick comes last and removes the pickup.
 */
#include "game/Pickups/PickableAttribute.h"

#include <charconv>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerHp.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIManager.h"

namespace game {

REGISTER_COMPONENT(PickableAttribute);

std::string PickableAttribute::FloatText(float value)
{
    char buffer[32] = {};
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end of the text is taken from the returned
    // pointer.
    return std::string(buffer, result.ptr);
}

void PickableAttribute::OnPick(Character& character)
{
    LevelManager* const level = LevelManager::Instance();
    // The attributes come from the level's current player, while the label below follows the
    // character that was passed in.
    attr = level != nullptr && level->PlayerExist() ? level->CurrentPlayer->GetComponent<PlayerAttributes>() : nullptr;
    // Must run before the label is built, because it fills dataStr. When attr is null it returns
    // early and dataStr keeps its earlier content.
    PickEffect();
    if (UIManager* const ui = UIManager::Instance(); ui != nullptr && PickInfo.Get() != nullptr) {
        // This label is not stored in info, so the base pick does not destroy it along with the
        // pickup.
        if (GameObject* const label = ui->CreateFollowUI(PickInfo.Get(), &character.gameObject(), kLabelOffset)) {
            UIElementController::SetText(label, AttrDesc + dataStr);
            UIElementController::SetColor(label, InfoColor);
        }
    }
    PickableObjects::OnPick(character);
}

void PickableAttribute::PickEffect()
{
    PlayerAttributes* const attributes = attr.Get();
    if (attributes == nullptr) {
        Log::Error("PickableAttribute on \"{}\": the player has no PlayerAttributes; nothing is raised",
                   gameObject().name);
        return;
    }
    switch (pickEffectType) {
    case PickEffectEnum::AtkUp:
        attributes->Dmg += AtkUpData;
        dataStr = std::to_string(AtkUpData);
        break;
    case PickEffectEnum::MaxHpUp:
        // maxHpUp reads without an argument and writes with one, so the sum is spelled out: a
        // bonus of 20 with MaxHpData 10 is set to 30.
        attributes->maxHpUp(attributes->maxHpUp() + MaxHpData);
        dataStr = std::to_string(MaxHpData);
        break;
    case PickEffectEnum::HpRecover:
        if (PlayerHp* const hp = attributes->GetComponent<PlayerHp>()) hp->health(hp->CurrentHealth + HpRecoverData);
        // The text is the configured amount, not a measured change in health.
        dataStr = std::to_string(HpRecoverData);
        break;
    case PickEffectEnum::DefenseUp:
        attributes->Def += DefenseUpData;
        dataStr = std::to_string(DefenseUpData);
        break;
    case PickEffectEnum::SpeedUp:
        attributes->Speed += SpeedUpData;
        // std::to_string would turn 0.5 into "0.500000"; FloatText keeps it at "0.5".
        dataStr = FloatText(SpeedUpData);
        break;
    }
}

} // namespace game
