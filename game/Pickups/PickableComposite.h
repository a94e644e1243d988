#pragma once

// A composite pickup: when collected it pulls CompositeCount other pickups on
// the field, chosen at random, into its place over CompositeTime seconds and
// at once fires a copy of CompositeSpawner (a SimpleShooter of new loot) where
// it lay. A pickup pulled in stops moving as a bullet, can no longer be
// collected, and when it arrives leaves the field without its effect. With
// fewer others on the field it takes those there are; with none it only fires.
// Pickups already collected or already taken by another composite or dice are
// left alone.
//
//     { "type": "PickableComposite", "CompositeCount": 3, "CompositeTime": 0.2,
//       "CompositeSpawner": "templates/pickups/spawners/CompositeLoot.json", "Info": "合成" }

#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableComposite : public PickableObjects {
    ENGINE_COMPONENT(PickableComposite)
public:
    int CompositeCount = 0;
    TemplateRef CompositeSpawner;
    float CompositeTime = 0.2f;

    void OnPick(Character& character) override;

    // Every pickup on an active object in random order (each gets a uniform
    // random key and the list is sorted by it), without `self` and without the
    // pickups some other one has already taken.
    static std::vector<PickableObjects*> ShuffledOthers(const PickableObjects& self);
    // A copy of `spawner` at `position`, its SimpleShooter initialised and fired;
    // an error line names a template without one.
    static void FireSpawner(const TemplateRef& spawner, Vector3 position, const char* owner);

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("CompositeCount", CompositeCount, AtLeast(0), AtMost(1000));
        v("CompositeSpawner", CompositeSpawner);
        v("CompositeTime", CompositeTime, AtLeast(0), AtMost(3600));
    }
};

} // namespace game
