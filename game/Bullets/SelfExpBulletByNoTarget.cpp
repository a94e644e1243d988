#include "game/Bullets/SelfExpBulletByNoTarget.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByNoTarget);

void SelfExpBulletByNoTarget::Update()
{
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr) {
        return;
    }
    // Entries destroyed this frame stay listed until the registry's purge; they count as gone.
    for (const Ref<Character>& enemy : level->CurrentEnemies) {
        if (enemy) {
            return;
        }
    }
    SelfExp();
}

} // namespace game
