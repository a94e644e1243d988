/*
 * Extends the base health steps with a bar and a loss event: Init and OnDie run the
 * CharacterHealth version first, and OnHpChanged pushes the percentage to the bar ResetHpBar last
 * made.
 */
#include "game/Characters/PlayerHp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(PlayerHp);

// CurrentHpBar is left out; otherwise ResetHpBar on the copy would destroy the original's bar.
PlayerHp::PlayerHp(const PlayerHp& other)
    : CharacterHealth(other)
    , HpPrefab(other.HpPrefab)
    , HpBarOffset(other.HpBarOffset)
    , GameEndEvent(other.GameEndEvent)
{
}

void PlayerHp::Init()
{
    CharacterHealth::Init();
    ResetHpBar();
}

void PlayerHp::ResetHpBar()
{
    if (GameObject* const old = CurrentHpBar.Get()) Destroy(old);
    // Emptied before the manager is asked, so without a UIManager no reference to the destroyed
    // bar remains.
    CurrentHpBar.Reset();
    if (UIManager* const ui = UIManager::Instance()) {
        CurrentHpBar = ui->CreateFollowUI(HpPrefab.Get(), &gameObject(), HpBarOffset);
    }
}

void PlayerHp::OnHpChanged() { UIElementController::SetPercentage(CurrentHpBar.Get(), HealthPercentage()); }

void PlayerHp::OnDie()
{
    CharacterHealth::OnDie();
    ShowGameEnd();
}

void PlayerHp::ShowGameEnd() { EventManager::TriggerEvent(EventNames::OnLose); }

} // namespace game
