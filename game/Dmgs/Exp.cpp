/*
 * Plays the explosion sound once at start and, if a DMG is present, schedules its removal after
 * ExpTime.
 */
#include "game/Dmgs/Exp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/Dmgs/DMG.h"
#include "game/Utils/AudioToolKit.h"

namespace game {

REGISTER_COMPONENT(Exp);

void Exp::Start()
{
    AudioToolKit::Play(ExpSFX, 1.0f);
    if (DMG* const dmg = GetComponent<DMG>()) Destroy(dmg, ExpTime);
}

} // namespace game
