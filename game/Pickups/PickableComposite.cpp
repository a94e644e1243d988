/*
 * Pulls other pickups into one spot and fires a spawner template there. OnPick claims its targets
 * at once and leaves their removal to a callback at the end of each move, while the spawner fires
 * without waiting for them. The shuffle and the spawner call are static, so PickableDice uses them
 * too.
 */
#include "game/Pickups/PickableComposite.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Utils/DoUtils.h"

namespace game {

REGISTER_COMPONENT(PickableComposite);

std::vector<PickableObjects*> PickableComposite::ShuffledOthers(const PickableObjects& self)
{
    std::vector<std::pair<float, PickableObjects*>> keyed;
    // Each key is drawn once, before sorting; drawing inside the comparison would give the sort an
    // inconsistent order.
    for (PickableObjects* const pickup : FindObjectsOfType<PickableObjects>()) keyed.emplace_back(Random::Value(), pickup);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PickableObjects*> others;
    for (const auto& [key, pickup] : keyed)
        if (pickup != &self && !pickup->IsTaken()) others.push_back(pickup);
    return others;
}

void PickableComposite::FireSpawner(const TemplateRef& spawner, Vector3 position, const char* owner)
{
    const GameObject* const prototype = spawner.Get();
    if (prototype == nullptr) return;
    GameObject* const copy = Instantiate(*prototype, position, Quaternion::Identity());
    if (copy == nullptr) return;
    SimpleShooter* const shooter = copy->GetComponent<SimpleShooter>();
    if (shooter == nullptr) {
        Log::Error("{}: the spawner \"{}\" has no SimpleShooter; nothing is fired", owner, spawner.Path());
        return;
    }
    shooter->Init();
    shooter->Shoot();
}

void PickableComposite::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    const Vector3 here = transform().Position();
    const std::vector<PickableObjects*> others = ShuffledOthers(*this);
    // The inner max comes before the cast, because a negative count would turn into a huge
    // unsigned one and take every pickup. A count of 3 with 2 others gives 2.
    const std::size_t count = std::min(others.size(), static_cast<std::size_t>(std::max(CompositeCount, 0)));
    const Curve linear = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        PickableObjects* const pickup = others[i];
        if (BulletMovementController* const mover = pickup->GetComponent<BulletMovementController>()) Destroy(mover);
        pickup->Pickable = false;
        // The pickup stays on the field until it arrives, so it is claimed now; another composite
        // or dice collected meanwhile then passes it over.
        pickup->Claim();
        // The pickup may be destroyed during the move, so the callback looks it up again instead
        // of keeping a raw pointer.
        const Ref<PickableObjects> ref(pickup);
        DoUtils::DoMove(pickup->transform(), pickup->transform().Position(), here, linear, CompositeTime, [ref] {
            if (PickableObjects* const arrived = ref.Get()) arrived->Consume();
        });
    }
    FireSpawner(CompositeSpawner, here, "PickableComposite");
}

} // namespace game
