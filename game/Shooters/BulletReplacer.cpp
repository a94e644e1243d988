/*
 * Turns a shooter's template choice into a weighted draw, and takes that step off the shooter's
 * processor chain when the component is destroyed.
 */
#include "game/Shooters/BulletReplacer.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

REGISTER_COMPONENT(BulletReplacer);

const GameObject* BulletReplacer::ProcessBullet(const GameObject* Obj)
{
    return RandomUtils::GetWeightedObj(RandomObjs).Get();
}

void BulletReplacer::OnDestroy()
{
    const SimpleShooter* const owner = GetComponent<SimpleShooter>();
    // Without a SimpleShooter beside it, or before that one holds a shooter, there is no chain to
    // leave.
    if (owner != nullptr && owner->shooter) {
        owner->shooter->BulletObjProcessor->RemoveProcessor(
            Processer<const GameObject*>::Modifier(this, &BulletReplacer::ProcessBullet));
    }
}

// Stops at the first negative weight; zero passes, and so does an empty list.
bool BulletReplacer::WeightsAtLeastZero(const std::vector<WeightedObj<TemplateRef>>& entries)
{
    for (const WeightedObj<TemplateRef>& entry : entries) {
        if (entry.weight < 0) {
            return false;
        }
    }
    return true;
}

} // namespace game
