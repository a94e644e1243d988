#pragma once

// The host of a character's status effects: the running effects in the order
// they started, each ticked every frame. The effects append and remove
// themselves (BuffEffect::InitBuff / RemoveBuff); an effect that ends during
// the walk makes the one after it move into its place, and that one is not
// ticked in that frame.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class BuffEffect;
class BuffObj;

class CharacterBuff : public Behaviour {
    ENGINE_COMPONENT(CharacterBuff)
public:
    CharacterBuff() = default;
    // A copy starts with no effects: they belong to the character they hit.
    CharacterBuff(const CharacterBuff& other) : Behaviour(other) {}
    CharacterBuff& operator=(const CharacterBuff&) = delete;

    std::vector<std::shared_ptr<BuffEffect>> _buffEffects;

    // Makes the asset's effect and starts it on this host.
    void AddBuff(const BuffObj& buffObj);

protected:
    void Update() override;
};

} // namespace game
