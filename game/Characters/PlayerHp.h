#pragma once

// The player's health: a health bar that follows the player (made at start
// and whenever ResetHpBar runs), its fill set after every health change, and
// "OnLose" raised when the player dies.

#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Common.h"
#include "game/Utils/EventObj.h"

namespace game {

class PlayerHp : public CharacterHealth {
    ENGINE_COMPONENT(PlayerHp)
public:
    PlayerHp() = default;
    // A copy makes its own bar at its start.
    PlayerHp(const PlayerHp& other);
    PlayerHp& operator=(const PlayerHp&) = delete;

    // The health bar's template.
    TemplateRef HpPrefab;
    // Offset of the bar from the player.
    Vector3 HpBarOffset;
    // The bar made from HpPrefab.
    Ref<GameObject> CurrentHpBar;
    // Designer data that no step reads.
    AssetRef<EventObj> GameEndEvent;

    // Replaces the bar with a new one that follows the player.
    void ResetHpBar();
    // Raises "OnLose".
    void ShowGameEnd();

    void Init() override;
    void OnHpChanged() override;
    void OnDie() override;

    template <class V>
    void Fields(V& v)
    {
        CharacterHealth::Fields(v);
        v("HpPrefab", HpPrefab);
        v("HpBarOffset", HpBarOffset);
        v("GameEndEvent", GameEndEvent);
    }
};

} // namespace game
