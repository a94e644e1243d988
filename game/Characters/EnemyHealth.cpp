/*
 * Scales an enemy's health by wave, opens the elite bar, and adds knock-back and a flash to the
 * hit handling of CharacterHealth. Init sets the health before the bar is opened, and OnDie adds
 * the level's bookkeeping to the base behaviour.
 */
#include "game/Characters/EnemyHealth.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/ReadFile.h"

#include "game/Characters/EnemyMover.h"
#include "game/UI/EliteHpController.h"

namespace game {

REGISTER_COMPONENT(EnemyHealth);

namespace {
// Initialised for the effect of the Declare call, which names the panel before any enemy exists;
// the value itself is never read.
[[maybe_unused]] const bool kElitePanelDeclared = Resources::Declare<GameObject>(EnemyHealth::kElitePanel);
} // namespace

void EnemyHealth::Init()
{
    const LevelManager* const level = LevelManager::Instance();
    const int wave = level != nullptr ? level->CurrentWaveIndex : 0;
    const float factor = ReadFile::ReadCSVFloat(kWaveTable, wave - 1, 1);
    // Overwrites the template maximum, so a second Init on the same enemy would scale it again.
    // Halves go to the even number: 10 at factor 1.25 is 12.5 and becomes 12.
    MaxHealth = Mathf::RoundHalfEven(factor * static_cast<float>(MaxHealth));
    CurrentHealth = MaxHealth;
    if (!IsElite) return;

    const GameObject* const panelTemplate = Resources::Load<GameObject>(kElitePanel);
    const UIPanel* const panel = panelTemplate != nullptr ? panelTemplate->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::Error("EnemyHealth on \"{}\": \"{}\" is not a panel template; no elite health bar", gameObject().name,
                   kElitePanel);
        return;
    }
    GameObject* const opened = panel->CreatePanel();
    if (opened == nullptr) return;
    if (EliteHpController* const bar = opened->GetComponent<EliteHpController>()) {
        bar->SetEnemy(&gameObject());
    } else {
        Log::Error("EnemyHealth on \"{}\": \"{}\" has no EliteHpController", gameObject().name, kElitePanel);
    }
}

void EnemyHealth::OnDie()
{
    CharacterHealth::OnDie();
    // GetComponent runs after the base call, so CharacterHealth::OnDie must leave this object
    // usable.
    if (LevelManager* const level = LevelManager::Instance()) level->RemoveEnemy(GetComponent<Character>());
}

Routine EnemyHealth::OnHitFeedbackIE(Ref<DMG> dmg)
{
    // Copied only: the hold the hit notice starts on this same hit reads them each frame.
    if (const DMG* const hit = dmg.Get(); hit != nullptr && hit->HasKnockback) {
        if (EnemyMover* const mover = GetComponent<EnemyMover>()) {
            mover->KnockBackDuration = hit->KnockBackTime;
            mover->KnockBackForce = hit->KnockBackForce;
        }
    }
    // Held as a Ref because the enemy may be destroyed during the wait; it is looked up again
    // before the flash is switched off.
    const Ref<Renderer> renderer(GetComponentInChildren<Renderer>());
    if (!renderer) co_return;
    renderer->material().SetFloat(Material::kOnHit, 1.0f);
    co_await WaitForSeconds{FlickerTime};
    if (Renderer* const still = renderer.Get()) still->material().SetFloat(Material::kOnHit, 0.0f);
}

} // namespace game
