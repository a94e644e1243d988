/*
 * Ties a health bar to one enemy through that enemy's change notice. SetEnemy must come first: it
 * stores the enemy and subscribes OnUpdateHp, which reads the health afresh on each notice. Update
 * polls the reference and destroys the bar's object once it is empty, which also happens if no
 * enemy was ever set.
 */
#include "game/UI/EliteHpController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "game/Characters/EnemyHealth.h"
#include "game/UI/UIElementController.h"

namespace game {

REGISTER_COMPONENT(EliteHpController);

void EliteHpController::SetEnemy(GameObject* enemy)
{
    _enemy = enemy;
    EnemyHealth* const health = enemy != nullptr ? enemy->GetComponent<EnemyHealth>() : nullptr;
    if (health != nullptr) {
        // Owned by this bar: once the bar is gone the enemy no longer calls it.
        health->HpChangeAction.AddListener(HealthNotice::Listener(this, &EliteHpController::OnUpdateHp), this);
    } else {
        Log::Error("EliteHpController on \"{}\": \"{}\" has no EnemyHealth; the bar stays as it is", gameObject().name,
                   enemy != nullptr ? enemy->name : std::string("(none)"));
    }
    UIElementController::SetText(EnemyName.Get(), "");
}

void EliteHpController::OnUpdateHp()
{
    const GameObject* const enemy = _enemy.Get();
    const EnemyHealth* const health = enemy != nullptr ? enemy->GetComponent<EnemyHealth>() : nullptr;
    // A notice may find the enemy or its health already gone; the bar then keeps its last fill.
    if (health == nullptr) return;
    UIElementController::SetPercentage(Bar.Get(), health->HealthPercentage());
}

void EliteHpController::Update()
{
    if (_enemy || removing_) return;
    // Set before Destroy so that a further Update cannot request removal twice.
    removing_ = true;
    Destroy(&gameObject());
}

} // namespace game
