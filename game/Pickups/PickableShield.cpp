/*
 * Builds a Shield for the collecting character, fills in its fields and lets AddShield attach it.
 */
#include "game/Pickups/PickableShield.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Pickups/Shield.h"

namespace game {

REGISTER_COMPONENT(PickableShield);

void PickableShield::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    CharacterHealth* const h = character.GetComponent<CharacterHealth>();
    // The base removal has already run, so returning here still uses up the pickup.
    if (h == nullptr || h->ShieldProcessor.Count() > 0) return;
    auto shield = std::make_shared<Shield>();
    shield->shieldTimes = 1;
    shield->Scale = 1.25f;
    shield->health = h;
    if (const GameObject* const visual = ShieldVisual.Get()) shield->ShieldVFX = Instantiate(*visual);
    // Comes last because AddShield reads health, ShieldVFX and Scale.
    shield->AddShield();
}

} // namespace game
