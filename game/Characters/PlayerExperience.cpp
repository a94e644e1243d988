/*
 * Reads and writes experience through SharedData::Exp, so the component itself stores only the
 * level, and points beyond a level carry over.
 */
#include "game/Characters/PlayerExperience.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Save/SharedData.h"

namespace game {

REGISTER_COMPONENT(PlayerExperience);

float PlayerExperience::CurrentExp() const { return SharedData::Exp.Value(); }

void PlayerExperience::CurrentExp(float value) { SharedData::Exp = value; }

void PlayerExperience::AddExp(float Exp)
{
    CurrentExp(CurrentExp() + Exp);
    // One level per call, however much was added.
    if (CurrentExp() >= MaxExpAtLevel()) {
        // With 90 points, adding 250 gives 340, then one level and 240 left; the remainder is
        // looked at again on the next AddExp.
        CurrentExp(CurrentExp() - MaxExpAtLevel());
        CurrentLevel += 1;
    }
}

void PlayerExperience::AddExp() { AddExp(20.0f); }

void PlayerExperience::Upgrade() { CurrentLevel += 1; }

void PlayerExperience::Start() { SharedData::Exp = 0.0f; }

} // namespace game
