/*
 * Attaches a shield to a character's ShieldProcessor chain, spends a charge for each hit that
 * reaches it and detaches it when the charges run out.
 */
#include "game/Pickups/Shield.h"

#include <cmath>

#include "engine/core/Instantiate.h"
#include "game/Characters/CharacterHealth.h"

namespace game {

void Shield::ShieldTimes(int value)
{
    shieldTimes = value;
    if (shieldTimes <= 0) DestroyShield();
}

void Shield::AddShield()
{
    CharacterHealth* const h = health.Get();
    if (h == nullptr) return;
    if (GameObject* const vfx = ShieldVFX.Get()) {
        Transform& t = vfx->transform();
        t.SetParent(&h->transform(), /*worldPositionStays=*/true);
        t.SetLocalPosition(Vector3::Zero());
        // With Scale 1.25 the growth is 1.25 on an empty chain and 1.5625 when one function is
        // already there.
        const float grow = std::pow(Scale, static_cast<float>(h->ShieldProcessor.Count() + 1));
        t.SetLocalScale(t.LocalScale() * grow);
    }
    h->ShieldProcessor.AddProcessor(Processer<bool>::Modifier(shared_from_this(), &Shield::OnShield));
}

bool Shield::OnShield(bool value)
{
    if (!value) return false;
    // With one charge left this stores 0 and runs DestroyShield, which may release the last share
    // of this object, so the return below uses no member.
    ShieldTimes(shieldTimes - 1);
    return false;
}

void Shield::DestroyShield()
{
    if (GameObject* const vfx = ShieldVFX.Get()) Destroy(vfx);
    ShieldVFX.Reset();
    // This may drop the chain's share of the shield: nothing of it is touched after.
    if (CharacterHealth* const h = health.Get()) h->ShieldProcessor.RemoveProcessor(Processer<bool>::Modifier(this, &Shield::OnShield));
}

} // namespace game
