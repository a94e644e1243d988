/*
 * Registers a kind whose instance does no more than refresh its age through the base Update,
 * leaving the bullet's position and rotation to whatever else moves it.
 */
#include "game/Shooters/BulletMovements/BulletMovementObjTemplate.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObjTemplate, "Template");

std::shared_ptr<BulletMovementInstance> BulletMovementObjTemplate::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObjTemplateInstance>(*this);
}

BulletMovementObjTemplateInstance::BulletMovementObjTemplateInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObjTemplate*>(&obj))
{
}

void BulletMovementObjTemplateInstance::Update() { BulletMovementInstance::Update(); }

} // namespace game
