#pragma once

// The win screen: on open it shows the picture of the weapon in each of the
// player's slots (image i for slot i; the image of an empty slot is removed);
// its back button closes the screen, then loads "Level1" anew.
//
// In data: { "type": "WinPanelController", "PauseGame": true, "BackBtn": "Node/Back",
//            "Weapons": ["Node/Slots/Slot0/Icon", "Node/Slots/Slot1/Icon", "Node/Slots/Slot2/Icon"] }

#include <vector>

#include "engine/assets/FieldRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class WinPanelController : public UIPanelController {
    ENGINE_COMPONENT(WinPanelController)
    WinPanelController() = default;
    WinPanelController(const WinPanelController& other);
    WinPanelController& operator=(const WinPanelController&) = delete;

    // The player has this many weapon slots; one image each at most.
    static constexpr std::size_t kMaxWeaponImages = 3;

    Ref<Button> BackBtn;
    // One image per weapon slot, in slot order.
    std::vector<Ref<GameObject>> Weapons;

    void OnOpenPanel() override;
    void DisplayWeapons();
    void Restart();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("BackBtn", BackBtn);
        v("Weapons", Weapons,
          Rule([](const std::vector<Ref<GameObject>>& w) { return w.size() <= kMaxWeaponImages; },
               "holds at most 3 images, one per weapon slot"));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
