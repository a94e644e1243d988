#include "game/Characters/CharacterBuff.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Buffs/BuffEffect.h"
#include "game/Buffs/BuffObj.h"

namespace game {

REGISTER_COMPONENT(CharacterBuff);

void CharacterBuff::AddBuff(const BuffObj& buffObj)
{
    if (const std::shared_ptr<BuffEffect> effect = buffObj.CreateBuff()) effect->InitBuff(*this);
}

void CharacterBuff::Update()
{
    const float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < _buffEffects.size(); ++i) {
        // Held here: the tick may take the effect out of the list.
        const std::shared_ptr<BuffEffect> effect = _buffEffects[i];
        if (effect != nullptr) effect->Tick(dt);
    }
}

} // namespace game
