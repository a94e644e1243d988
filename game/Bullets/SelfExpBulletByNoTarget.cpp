#include "game/Bullets/SelfExpBulletByNoTarget.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByNoTarget);

void SelfExpBulletByNoTarget::Update()
{
    LevelManager* level = level_.Get();
    if (level == nullptr) {
        level = LevelManager::Instance();
        if (level == nullptr) {
            return;
        }
        level_ = Ref<LevelManager>(level);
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
