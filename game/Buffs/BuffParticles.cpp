/*
 * Places a copy of a particle template on a buff host; the burn and freeze start steps keep the
 * returned reference so that their end steps can destroy the copy.
 */
#include "game/Buffs/BuffParticles.h"

#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "game/Characters/CharacterBuff.h"

namespace game {

Ref<GameObject> AttachBuffParticles(const TemplateRef& particles, CharacterBuff* host)
{
    const GameObject* const prototype = particles.Get();
    if (prototype == nullptr || host == nullptr) return {};
    GameObject* const copy = Instantiate(*prototype, host->transform().Position(), Quaternion::Identity());
    if (copy == nullptr) return {};
    copy->transform().SetParent(&host->transform(), /*worldPositionStays=*/true);
    return Ref<GameObject>(copy);
}

} // namespace game
