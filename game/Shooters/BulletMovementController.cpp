#include "game/Shooters/BulletMovementController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BulletMovementController);

void BulletMovementController::SetIndex(int index)
{
    BulletIndex = index;
}

void BulletMovementController::SetBulletGroup(std::shared_ptr<BulletGroupDatas> group)
{
    GroupDatas = std::move(group);
}

} // namespace game
