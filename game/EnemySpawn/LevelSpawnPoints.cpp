/*
 * Spawn points are filtered by their distance from the player and then ordered, either at random
 * or nearest first. Both orderings start from GetAvailableSpawnPoints, attach a float key to each
 * point, sort by that key and strip it again. The lists are built anew on each call, so they
 * follow the player as he moves.
 */
#include "game/EnemySpawn/LevelSpawnPoints.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Random.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_COMPONENT(LevelSpawnPoints);

namespace {

float Limit(float value, float lower, float upper)
{
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

} // namespace

Vector3 LevelSpawnPoints::PlayerPositionOrOrigin()
{
    const LevelManager* level = LevelManager::Instance();
    // PlayerExist is asked before CurrentPlayer is dereferenced; keep this order.
    if (level == nullptr || !level->PlayerExist()) return Vector3::Zero();
    return level->CurrentPlayer->transform().Position();
}

std::vector<Vector3> LevelSpawnPoints::GetAvailableSpawnPoints() const
{
    const Vector3 player = PlayerPositionOrOrigin();
    std::vector<Vector3> available;
    for (const Vector3& point : SpawnPositions) {
        if (Vector3::Distance(point, player) > PlayerProtectDistance) available.push_back(point);
    }
    return available;
}

std::vector<Vector3> LevelSpawnPoints::GetRandomSpawnPoints() const
{
    std::vector<std::pair<float, Vector3>> keyed;
    for (const Vector3& point : GetAvailableSpawnPoints()) keyed.emplace_back(Random::Value(), point);
    // The comparison reads the key alone, so Vector3 needs no ordering of its own.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector3> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

std::vector<Vector3> LevelSpawnPoints::GetNearestSpawnPoints() const
{
    const Vector3 player = PlayerPositionOrOrigin();
    std::vector<std::pair<float, Vector3>> keyed;
    // Points at distances 9, 7 and 7 come out as second, third, first.
    for (const Vector3& point : GetAvailableSpawnPoints()) keyed.emplace_back(Vector3::Distance(point, player), point);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector3> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

Vector3 LevelSpawnPoints::LimitPointPos(Vector3 Pos) const
{
    // With MinX -20, MaxX 20 and Bleed 1, an x of 25 becomes 19.
    return Vector3{Limit(Pos.x, MinX + Bleed, MaxX - Bleed), Limit(Pos.y, MinY + Bleed, MaxY - Bleed), 0.0f};
}

} // namespace game
