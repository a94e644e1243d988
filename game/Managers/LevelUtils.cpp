/*
 * Answers target queries by scanning the level manager's CurrentEnemies afresh on each call, with
 * nothing cached between calls. The two player queries first resolve the current player and
 * measure from its position. The nearest and ranked searches skip references that resolve to null
 * as they go, while the random search draws an index first and tests the entry afterwards. A
 * missing level manager gives null or an empty list instead of a failure.
 */
#include "game/Managers/LevelUtils.h"

#include <algorithm>
#include <limits>

#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"

namespace game {

namespace {

Character* PlayerOf(const LevelManager& manager) { return manager.CurrentPlayer.Get(); }

} // namespace

Transform* LevelUtils::FindNearestEnemy(Vector3 Pos)
{
    const LevelManager* const manager = LevelManager::Instance();
    if (manager == nullptr) return nullptr;
    Transform* best = nullptr;
    // Starting at infinity lets the first enemy at a finite distance win without a special case.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Character>& entry : manager->CurrentEnemies) {
        Character* const enemy = entry.Get();
        // The null test must come first, because the team is read through the pointer.
        if (enemy == nullptr || enemy->Team != Character::CharacterTeam::Enemy) continue;
        const float distance = Vector3::Distance(enemy->transform().Position(), Pos);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &enemy->transform();
        }
    }
    return best;
}

Transform* LevelUtils::FindRandomEnemy()
{
    const LevelManager* const manager = LevelManager::Instance();
    if (manager == nullptr || manager->CurrentEnemies.empty()) return nullptr;
    // The result is used directly as an index, so the upper bound counts as exclusive: three
    // entries give 0, 1 or 2. An empty list has no valid index and was turned away above.
    const int index = Random::Range(0, static_cast<int>(manager->CurrentEnemies.size()));
    Character* const enemy = manager->CurrentEnemies[static_cast<std::size_t>(index)].Get();
    return enemy != nullptr ? &enemy->transform() : nullptr;
}

Transform* LevelUtils::FindNearestEnemyOfPlayer()
{
    const LevelManager* const manager = LevelManager::Instance();
    if (manager == nullptr) return nullptr;
    const Character* const player = PlayerOf(*manager);
    if (player == nullptr) return nullptr;
    return FindNearestEnemy(player->transform().Position());
}

std::vector<Transform*> LevelUtils::FindNearesetEnemiesOfPlayer(float Distance, int MaxCount)
{
    std::vector<Transform*> result;
    const LevelManager* const manager = LevelManager::Instance();
    // MaxCount is tested while still signed; cast to size_t below, -1 would become a huge number
    // and lift the cap.
    if (manager == nullptr || MaxCount <= 0) return result;
    const Character* const player = PlayerOf(*manager);
    if (player == nullptr) return result;

    struct Candidate {
        Transform* transform = nullptr;
        float distance = 0.0f;
    };
    const Vector3 playerPos = player->transform().Position();
    std::vector<Candidate> candidates;
    candidates.reserve(manager->CurrentEnemies.size());
    for (const Ref<Character>& entry : manager->CurrentEnemies) {
        if (Character* const enemy = entry.Get()) {
            candidates.push_back({&enemy->transform(), Vector3::Distance(enemy->transform().Position(), playerPos)});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // The cap is applied to the sorted list and the range test to what remains. With distances 2,
    // 5 and 9 and MaxCount 2, a Distance of 6 returns two enemies and a Distance of 5 only the
    // first, since the test is strict.
    const std::size_t examined = std::min(candidates.size(), static_cast<std::size_t>(MaxCount));
    for (std::size_t i = 0; i < examined; ++i) {
        if (candidates[i].distance < Distance) result.push_back(candidates[i].transform);
    }
    return result;
}

} // namespace game
