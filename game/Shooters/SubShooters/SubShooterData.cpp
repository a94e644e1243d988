/*
 * Derives a sub-shot's damage by scaling, rounding and then clamping.
 */
#include "game/Shooters/SubShooters/SubShooterData.h"

#include "engine/math/Mathf.h"

namespace game {

int SubShooterData::ProcessSubShooterDmg(int value) const
{
    const float scaled = DmgMultiplier * static_cast<float>(value);
    const int rounded = Mathf::RoundHalfEven(scaled);
    // 0.5 x 5 = 2.5 gives 2; 0.5 x 1 rounds to 0 and gives 1.
    return rounded > 1 ? rounded : 1;
}

} // namespace game
