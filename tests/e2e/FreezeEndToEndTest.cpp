// The shipped level, headless: the player stands at the start while the first
// wave closes in; the chain weapon's frost sparks freeze the enemies they hit.
// A frozen enemy stands still on the field (its position does not change from
// frame to frame while the freeze runs, though it walked before), wears the
// frost effect, and walks on once the freeze has ended.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/time/Time.h"
#include "game/Buffs/FreezeBuffEffect.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/CharacterMover.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

// One simulated step. The loop bound of 60 * 40 frames therefore gives the test at most 40 s of
// game time to see a whole freeze.
constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Looks through the enemy's buff effects by dynamic type and returns the first freeze. Null means
// either that the enemy has no CharacterBuff or that none of its effects is a freeze. The effect
// stays owned by the host's list, so the test asks again each frame and does not keep the pointer.
const FreezeBuffEffect* FreezeOn(const Character& enemy)
{
    const CharacterBuff* const host = enemy.GetComponent<CharacterBuff>();
    if (host == nullptr) return nullptr;
    for (const auto& effect : host->_buffEffects)
        if (const auto* freeze = dynamic_cast<const FreezeBuffEffect*>(effect.get())) return freeze;
    return nullptr;
}

TEST(FreezeEndToEnd, AnEnemyHitByAFrostSparkStandsStillUntilTheFreezeEnds)
{
    engine::testing::TempDataDir dataDir;
    Paths::SetAssetsDir(kAssets);
    AssetDatabase database(kAssets);
    database.MakeCurrent();
    Random::InitState(5u);
    Time::SetTimeScale(1.0f);
    World world;
    AddStandardSystems(world, nullptr);
    InstallSceneLoader(world, &database);
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    world.Tick(kFrame);
    EventManager::TriggerEvent(EventNames::EnterLevel);

    // What the test remembers of one enemy between frames. The frozen counters take in a frame
    // when the enemy was frozen on the sample before as well, so a freeze seen on 11 samples in a
    // row counts as 10 frozen frames.
    struct Watch {
        Ref<Character> enemy;
        Vector3 lastPosition;
        bool wasFrozen = false;
        int frozenFrames = 0;
        int frozenMoves = 0;
        int walkedBefore = 0;
        int walkedAfter = 0;
        bool sawFrost = false;
    };
    // Keyed by instance ID, so the counts of an enemy that has left CurrentEnemies still reach the
    // checks after the loop.
    std::map<uint64_t, Watch> watches;
    int frozenSeen = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        world.Tick(kFrame);
        const LevelManager* const level = LevelManager::Instance();
        ASSERT_NE(level, nullptr);
        for (const Ref<Character>& ref : level->CurrentEnemies) {
            Character* const enemy = ref.Get();
            if (enemy == nullptr || !enemy->gameObject().ActiveInHierarchy()) continue;
            Watch& watch = watches[enemy->GetInstanceID()];
            const Vector3 position = enemy->transform().Position();
            const bool frozen = FreezeOn(*enemy) != nullptr;
            // On the first sighting there is no earlier position to compare with, so that frame
            // just fills the record.
            if (watch.enemy) {
                const bool moved = (position - watch.lastPosition).Magnitude() > 1e-5f;
                // Both samples must be frozen: in the tick where a freeze begins or ends, the
                // enemy may have walked for part of the step, and that move is no failure.
                if (frozen && watch.wasFrozen) {
                    ++watch.frozenFrames;
                    if (moved) ++watch.frozenMoves;
                    const CharacterMover* const mover = enemy->GetComponent<CharacterMover>();
                    EXPECT_TRUE(mover == nullptr || !mover->Movable);
                    if (const FreezeBuffEffect* freeze = FreezeOn(*enemy); freeze != nullptr && freeze->CurrentFreeze)
                        watch.sawFrost = true;
                } else if (!frozen && moved) {
                    // A move counts as "before" until the first frozen frame has been counted, and
                    // as "after" from then on.
                    if (watch.frozenFrames == 0) ++watch.walkedBefore;
                    else ++watch.walkedAfter;
                }
            }
            watch.enemy = ref;
            watch.lastPosition = position;
            watch.wasFrozen = frozen;
        }
        // Recounted from zero each frame, because the sum runs over all records and would
        // otherwise count the same enemy again.
        frozenSeen = 0;
        for (const auto& [id, watch] : watches)
            if (watch.frozenFrames >= 10 && watch.walkedBefore > 0 && watch.walkedAfter > 0) ++frozenSeen;
        if (frozenSeen > 0) break;
    }

    ASSERT_GT(frozenSeen, 0) << "no enemy was seen walking, frozen for 10 frames, then walking again";
    // Covers each enemy met, also those whose freeze was still running when the loop stopped. With
    // no frozen frames counted, no frost is demanded.
    for (const auto& [id, watch] : watches) {
        EXPECT_EQ(watch.frozenMoves, 0) << "a frozen enemy moved on " << watch.frozenMoves << " of "
                                        << watch.frozenFrames << " frames";
        if (watch.frozenFrames > 0) {
            EXPECT_TRUE(watch.sawFrost) << "the frost effect rides on a frozen enemy";
        }
    }
    world.Quit();
}

} // namespace
} // namespace game
