#pragma once

// A chain of bullets that bounce from enemy to enemy. The leader turns its
// forward axis at the next enemy (the nearest one at least 0.5 away) and picks
// another when within 0.5 of it; its followers turn to face the leader. It
// moves nothing itself: another mover carries them. Every bullet counts its
// contacts with characters of its damage carrier's target team and removes
// itself at the count-th.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Characters/Character.h"
#include "game/Common.h"

namespace game {

class CatapultBullets final : public Behaviour {
    ENGINE_COMPONENT(CatapultBullets)
public:
    CatapultBullets() { allCatapultBullets.reserve(5); }

    int count = 3;
    Character::CharacterTeam TargetTeam = Character::CharacterTeam::Player;

    void AddCatapultBullets(GameObject* bullet) { allCatapultBullets.emplace_back(bullet); }
    void SetIsFirstBullet(bool curIsFirstBullet) { isFirstBullet = curIsFirstBullet; }

    Vector3 NextTarget() const { return nextTarget; }
    bool IsFirstBullet() const { return isFirstBullet; }

    // `count` is the designer setting; the others are what a template's
    // editor-bound calls give it (leading, its followers in the template).
    template <class V>
    void Fields(V& v)
    {
        v("count", count);
        v("isFirstBullet", isFirstBullet);
        v("allCatapultBullets", allCatapultBullets);
    }

protected:
    void Start() override { nextTarget = FindNextTarget(); }
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    Vector3 FindNextTarget() const;

    Vector3 nextTarget;
    std::vector<Ref<GameObject>> allCatapultBullets;
    bool isFirstBullet = false;
};

} // namespace game
