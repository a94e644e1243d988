/*
 * Fills the win screen with the player's weapons and restarts the run from the back button. The
 * button's listener lives from enable to disable, while the pictures are set in the open step,
 * after the base step has dealt with the pause. DisplayWeapons reaches the slots through the level
 * manager, its current player and that player's PlayerWeapon, and leaves the images alone if one
 * of these is missing.
 */
#include "game/UI/WinPanelController.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/GameUtils.h"
#include "game/UI/UIElementController.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

REGISTER_COMPONENT(WinPanelController);

WinPanelController::WinPanelController(const WinPanelController& other)
    : UIPanelController(other)
    , BackBtn(other.BackBtn)
    , Weapons(other.Weapons)
{
}

void WinPanelController::OnEnable()
{
    if (Button* const button = BackBtn.Get()) {
        button->onClick.AddListener(this, &WinPanelController::Restart);
    } else {
        Log::Error("WinPanelController on \"{}\": no BackBtn; the run cannot be restarted from here",
                   gameObject().name);
    }
}

void WinPanelController::OnDisable()
{
    if (Button* const button = BackBtn.Get()) button->onClick.RemoveListener(this, &WinPanelController::Restart);
}

void WinPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    DisplayWeapons();
}

void WinPanelController::DisplayWeapons()
{
    const LevelManager* const level = LevelManager::Instance();
    const Character* const player = level != nullptr ? level->CurrentPlayer.Get() : nullptr;
    const PlayerWeapon* const weapons = player != nullptr ? player->GetComponent<PlayerWeapon>() : nullptr;
    if (weapons == nullptr) return;
    // Too many images only cost an error line, because the loop below stops at both counts: with 5
    // images, slots 0 to 2 are handled and images 3 and 4 stay untouched.
    if (Weapons.size() > kMaxWeaponImages) {
        Log::Error("WinPanelController on \"{}\": {} weapon images for {} slots; the extra ones are left as they are",
                   gameObject().name, Weapons.size(), kMaxWeaponImages);
    }
    for (std::size_t i = 0; i < Weapons.size() && i < kMaxWeaponImages; ++i) {
        GameObject* const image = Weapons[i].Get();
        const std::shared_ptr<Weapon>& weapon = weapons->weapons[i];
        if (weapon == nullptr) {
            if (image != nullptr) Destroy(image);
            continue;
        }
        // Such a weapon keeps the picture its image already had, and the loop goes on with the
        // next slot.
        if (weapon->_config == nullptr) {
            Log::Error("WinPanelController on \"{}\": the weapon in slot {} has no configuration", gameObject().name, i);
            continue;
        }
        UIElementController::SetImage(image, weapon->_config->WeaponSprite);
    }
}

void WinPanelController::Restart()
{
    // Closing first runs the base close step, which lets a paused clock run again before the level
    // loads. The object is destroyed only at the end of the frame, so its transform can still be
    // passed on below.
    ClosePanel();
    GameUtils::RestartGame(&transform());
}

} // namespace game
