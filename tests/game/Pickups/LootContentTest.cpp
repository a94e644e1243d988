// What Level1's enemies can drop, read from the shipped templates: following
// each enemy's loot shooters (the bullet template, or every template of a
// bullet replacer beside it) and the loot of composite and dice pickups, every
// pickup kind is reachable, and the chance of an item stays a sensible share.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Pickups/CharacterLoot.h"
#include "game/Pickups/PickableAttribute.h"
#include "game/Pickups/PickableComposite.h"
#include "game/Pickups/PickableDice.h"
#include "game/Pickups/PickableObjects.h"
#include "game/Pickups/PickableResources.h"
#include "game/Shooters/BulletReplacer.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Gathers the pickup kinds reachable from loot shooters by two methods that call each other:
// FromShooterObject finds what a shooter fires, and FromPickup names it and follows any shooter
// nested inside. Results accumulate in kinds over all calls, so one instance yields the union for
// a whole level.
class LootReach {
public:
    std::set<std::string> kinds;

    // Null means an empty loot slot and adds nothing. The ASSERT macros need a void function and
    // leave only the current call, so after a failure the callers carry on with the remaining
    // loot.
    void FromShooterObject(const GameObject* object)
    {
        if (object == nullptr) return;
        const SimpleShooter* const shooter = object->GetComponent<SimpleShooter>();
        ASSERT_NE(shooter, nullptr) << object->name;
        // A replacer takes precedence: its entries are followed and the weapon's own bullet is not
        // counted. Entries of weight zero or less are skipped, so they can't make a kind look
        // reachable.
        if (const BulletReplacer* const replacer = object->GetComponent<BulletReplacer>()) {
            for (const auto& entry : replacer->RandomObjs)
                if (entry.weight > 0) FromPickup(entry.Obj.Get());
            return;
        }
        ASSERT_NE(shooter->weapon.Get(), nullptr) << object->name;
        FromPickup(shooter->weapon->Bullet.Get());
    }

    void FromPickup(const GameObject* pickup)
    {
        // Marking the template before following it ends the recursion when composites or dice lead
        // back to themselves. The key is the template's address, so two templates of one kind are
        // both followed.
        if (pickup == nullptr || !seen_.insert(pickup).second) return;
        const PickableObjects* const kind = pickup->GetComponent<PickableObjects>();
        ASSERT_NE(kind, nullptr) << pickup->name << " is fired as loot but is no pickup";
        // The name is the type name, plus the enum's number for kinds that have variants: an
        // attribute pickup whose pickEffectType is 3 becomes "PickableAttribute:3". Renumbering
        // those enums changes the names expected below.
        std::string name(kind->TypeName());
        if (const auto* attribute = dynamic_cast<const PickableAttribute*>(kind))
            name += ":" + std::to_string(static_cast<int>(attribute->pickEffectType));
        if (const auto* resource = dynamic_cast<const PickableResources*>(kind))
            name += ":" + std::to_string(static_cast<int>(resource->ResourcesType));
        // A dice counts as a kind itself and also passes on whatever its spawner fires.
        if (const auto* dice = dynamic_cast<const PickableDice*>(kind)) {
            name += ":" + std::to_string(static_cast<int>(dice->diceEnum));
            FromShooterObject(dice->PickableSpawner.Get());
        }
        if (const auto* composite = dynamic_cast<const PickableComposite*>(kind))
            FromShooterObject(composite->CompositeSpawner.Get());
        kinds.insert(name);
    }

private:
    std::set<const GameObject*> seen_;
};

TEST(LootContent, Level1sEnemiesCanDropEveryPickupKind)
{
    AssetDatabase database(kAssets);
    const LevelWaves* const level = database.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr);
    LootReach reach;
    // A set, so an enemy used by several clips is examined once.
    std::set<const GameObject*> enemies;
    for (const auto& wave : level->waves) {
        ASSERT_TRUE(wave);
        for (const auto& clip : wave->WaveClips)
            if (clip->TargetEnemy) enemies.insert(clip->TargetEnemy.Get());
    }
    // Guards against passing on a nearly empty level; four different enemy templates are the
    // minimum.
    ASSERT_GE(enemies.size(), 4u);
    for (const GameObject* enemy : enemies) {
        SCOPED_TRACE(enemy->name);
        const CharacterLoot* const loot = enemy->GetComponent<CharacterLoot>();
        ASSERT_NE(loot, nullptr);
        EXPECT_GE(loot->RandomItemProbility, 0.0f);
        EXPECT_LE(loot->RandomItemProbility, 0.3f) << "an item now and then, not from every enemy";
        // One reach serves every enemy, so a kind needs only one enemy that can drop it.
        reach.FromShooterObject(loot->DeathCoin.Get());
        reach.FromShooterObject(loot->ItemLoot.Get());
        reach.FromShooterObject(loot->EliteLoot.Get());
        for (const auto& entry : loot->LastEnemyLoots) reach.FromShooterObject(entry.Obj.Get());
    }
    const std::set<std::string> expected = {
        "Coin", "PickableEquipment", "PickableHpRecover", "PickableBomb", "PickableShield", "PickableStar",
        "PickableComposite", "PickableDice:0", "PickableDice:1", "PickableResources:0",
        "PickableAttribute:0", "PickableAttribute:1", "PickableAttribute:3", "PickableAttribute:4",
    };
    // Checks one way only: kinds beyond the expected ones pass, and each missing kind is reported
    // by name.
    for (const std::string& kind : expected) EXPECT_TRUE(reach.kinds.contains(kind)) << kind;
}

} // namespace
} // namespace game
