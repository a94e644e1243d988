#pragma once

// The player's experience: each run starts with none (the shared value is
// reset on the player's first frame), and a levelling rule turns every 100
// points into a level. Enemies add their experience to SharedData::Exp directly.

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"
#include "game/Utils/EventObj.h"

namespace game {

class PlayerExperience : public Behaviour {
    ENGINE_COMPONENT(PlayerExperience)

    // The level reached by the levelling rule.
    int CurrentLevel = 0;
    // Designer data that no step reads.
    AssetRef<EventObj> UpgradeEvent;

    float MaxExpAtLevel() const { return 100.0f; }
    // The run's shared experience value (SharedData::Exp).
    float CurrentExp() const;
    void CurrentExp(float value);

    // Adds Exp; then, once per call, a full level's worth becomes a level.
    void AddExp(float Exp);
    // Adds 20.
    void AddExp();
    void Upgrade();

    template <class V>
    void Fields(V& v)
    {
        v("UpgradeEvent", UpgradeEvent);
    }

protected:
    void Start() override;
};

} // namespace game
