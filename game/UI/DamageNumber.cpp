/*
 * Fills in a freshly made damage number and removes it again. Init relies on Target, Offset,
 * Damage and the fonts being set beforehand: it picks the font, places the number once and writes
 * the text. Start then launches a routine that waits kLifeTime and destroys the object.
 */
#include "game/UI/DamageNumber.h"

#include <charconv>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/routine/Waits.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIFollower.h"

namespace game {

// The integer halving rounds down: 9 / 2 is 4, so 5 stars pass and 4 do not.
bool UIDamage::UsesBlueFont(bool playerExists, int starCount, int maxStarCount)
{
    return playerExists && starCount > maxStarCount / 2;
}

std::string UIDamage::DamageText(float damage)
{
    // The longest shortest-form float takes well under 32 characters, so the conversion fits.
    // to_chars writes no terminator, hence result.ptr marks the end.
    char buffer[32] = {};
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), damage);
    return std::string(buffer, result.ptr);
}

void UIDamage::Init()
{
    const LevelManager* level = LevelManager::Instance();
    const bool playerExists = level != nullptr && level->PlayerExist();
    // Stars are counted by the player's star holder; a player without one holds none.
    const int starCount = 0;
    const int maxStarCount = 0;
    const AssetRef<FontAsset>& font = UsesBlueFont(playerExists, starCount, maxStarCount) ? BlueTFont : NormalTFont;
    UIElementController::SetFont(&gameObject(), font);

    // Without a target, or when CanvasPlace reports failure, the number keeps its current position
    // but still gets its text.
    if (const GameObject* target = Target.Get()) {
        Vector3 local;
        if (UIFollower::CanvasPlace(transform(), target->transform().Position() + Offset, local)) {
            transform().SetLocalPosition(local);
        }
    }
    UIElementController::SetText(&gameObject(), DamageText(Damage));
}

void UIDamage::Start() { StartRoutine(RemoveLater()); }

Routine UIDamage::RemoveLater()
{
    co_await WaitForSeconds{kLifeTime};
    Destroy(&gameObject());
}

REGISTER_COMPONENT(UIDamage);

} // namespace game
