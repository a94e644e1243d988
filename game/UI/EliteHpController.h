#pragma once

// The elite enemy's health bar, on the panel object of "UI/ElitePanel" (an
// elite's EnemyHealth opens it and calls SetEnemy). The bar follows the
// enemy's health changes and removes its own panel object, without a close
// step, in the first frame after the enemy's object is gone. Until the first
// health change it shows the fill its template has.
//
// In data: { "type": "EliteHpController", "Bar": "Node/Bar", "EnemyName": "Node/Name" }

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class EliteHpController : public Behaviour {
    ENGINE_COMPONENT(EliteHpController)
    EliteHpController() = default;
    // A copy shows no enemy.
    EliteHpController(const EliteHpController& other) : Behaviour(other), Bar(other.Bar), EnemyName(other.EnemyName) {}
    EliteHpController& operator=(const EliteHpController&) = delete;

    // The object with the bar's BarController.
    Ref<GameObject> Bar;
    // The object with (or parenting) the name label.
    Ref<GameObject> EnemyName;
    // The elite shown.
    Ref<GameObject> _enemy;

    // Follows this enemy's EnemyHealth from now on and clears the name label.
    void SetEnemy(GameObject* enemy);
    void OnUpdateHp();

    template <class V>
    void Fields(V& v)
    {
        v("Bar", Bar);
        v("EnemyName", EnemyName);
    }

protected:
    void Update() override;

private:
    bool removing_ = false;
};

} // namespace game
