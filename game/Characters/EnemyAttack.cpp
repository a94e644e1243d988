/*
 * Turns attack requests into shots: the public attack calls check or pick an index into the
 * shooter list, and Fire resolves that entry and shoots. Requests that cannot fire are logged,
 * except an index past the end, which is ignored without a message.
 */
#include "game/Characters/EnemyAttack.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Characters/EnemyMover.h"

namespace game {

void EnemyAttack::AttackAnimStart()
{
    if (EnemyMover* const mover = GetComponent<EnemyMover>()) mover->StopMove();
}

// The bounds test must come before the element access. An entry whose reference is empty is
// treated the same as an index outside the list.
void EnemyAttack::Fire(std::size_t index, const char* how)
{
    SimpleShooter* const gun = index < shooter.size() ? shooter[index].Get() : nullptr;
    if (gun == nullptr) {
        Log::Error("EnemyAttack on \"{}\": {}: shooter entry {} is missing; nothing fires", gameObject().name, how,
                   index);
        return;
    }
    gun->Shoot();
}

void EnemyAttack::Attack()
{
    if (shooter.empty()) {
        Log::Error("EnemyAttack on \"{}\": Attack with an empty shooter list; nothing fires", gameObject().name);
        return;
    }
    Fire(0, "Attack");
}

void EnemyAttack::Attack(int index)
{
    if (index < 0) {
        Log::Error("EnemyAttack on \"{}\": Attack({}) with a negative index; nothing fires", gameObject().name, index);
        return;
    }
    // The sign has to be tested before this cast: -1 would become a huge unsigned value and leave
    // through the silent past-the-end return instead of being logged.
    const auto at = static_cast<std::size_t>(index);
    if (at >= shooter.size()) return;
    Fire(at, "Attack");
}

void EnemyAttack::RandomAttack()
{
    Log::Info("{}", shooter.size());
    if (shooter.empty()) {
        Log::Error("EnemyAttack on \"{}\": RandomAttack with an empty shooter list; nothing fires", gameObject().name);
        return;
    }
    // One key per entry, then the entry with the smallest key (the first on a
    // tie, as a stable sort would leave it): a uniform choice.
    std::vector<std::pair<float, std::size_t>> keyed;
    keyed.reserve(shooter.size());
    for (std::size_t i = 0; i < shooter.size(); ++i) keyed.emplace_back(Random::Value(), i);
    // Keys 0.7, 0.2 and 0.5 for entries 0, 1 and 2 put entry 1 in front, so it fires. Entries with
    // a missing shooter take part in the draw too; if one wins, Fire logs it and there is no
    // second draw.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Fire(keyed.front().second, "RandomAttack");
}

REGISTER_COMPONENT(EnemyAttack);

} // namespace game
