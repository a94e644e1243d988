/*
 * Steers a chain of bullets by setting forward axes. Start and Update store the chosen enemy's
 * position rather than the enemy, so the leader heads for where it stood when chosen. Followers
 * leave Update at once and are turned by the leader's loop, while contacts are counted by each
 * bullet for itself.
 */
#include "game/MoveFunction/CatapultBullets.h"

#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/Dmgs/DMG.h"

namespace game {

namespace {

constexpr float kMinTargetDistance = 0.5f;

// Vectors count as equal when their squared difference is below 1e-10.
bool SameVector(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

} // namespace

Vector3 CatapultBullets::FindNextTarget() const
{
    const Vector3 here = transform().Position();
    const Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Character* const character : FindObjectsOfType<Character>()) {
        if (character->Team != Character::CharacterTeam::Enemy) continue;
        const float d = Vector3::Distance(here, character->transform().Position());
        // The lower limit matches the arrival distance in Update, so an enemy just reached is not
        // chosen again while it stands there: of enemies at 0.3 and 4, the one at 4 wins.
        if (d >= kMinTargetDistance && d < bestDistance) {
            best = character;
            bestDistance = d;
        }
    }
    // The zero vector doubles as "no target"; Update then keeps the present heading.
    return best != nullptr ? best->transform().Position() : Vector3::Zero();
}

void CatapultBullets::Update()
{
    if (!isFirstBullet) return;
    Transform& self = transform();
    if (!SameVector(nextTarget, Vector3::Zero())) self.SetForward(nextTarget - self.Position());
    if (Vector3::Distance(self.Position(), nextTarget) < kMinTargetDistance) nextTarget = FindNextTarget();
    for (const Ref<GameObject>& follower : allCatapultBullets) {
        if (GameObject* const f = follower.Get()) {
            f->transform().SetForward(self.Position() - f->transform().Position());
        }
    }
}

void CatapultBullets::OnTriggerEnter(GameObject& other)
{
    const DMG* const dmg = gameObject().GetComponent<DMG>();
    if (dmg == nullptr) return;
    // Taken from the damage carrier at each contact, so it overrides whatever was set before.
    TargetTeam = dmg->TargetTeam;
    const Character* const character = other.GetComponent<Character>();
    if (character == nullptr || character->Team != TargetTeam) return;
    // With count at 3 the third matching contact destroys the bullet; a count of 0 or less goes at
    // the first.
    if (--count <= 0) Destroy(&gameObject());
}

REGISTER_COMPONENT(CatapultBullets);

} // namespace game
