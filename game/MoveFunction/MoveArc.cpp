/*
 * Flies an object along a curve to one enemy of a list ordered by discovery. FindTarget extends
 * the list, idx picks the entry, and Update aims at it, turns aside by the angle drawn in Start
 * and steps forward.
 */
#include "game/MoveFunction/MoveArc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"

namespace game {

void MoveArc::Start() { circleAngle = static_cast<float>(Random::Range(-60, 60)); }

const std::vector<Ref<GameObject>>& MoveArc::FindTarget()
{
    const std::vector<Character*> characters = FindObjectsOfType<Character>();
    const Vector3 here = transform().Position();
    for (int pass = 0; pass < hitEnemyCount; ++pass) {
        Character* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Character* const character : characters) {
            if (character->Team != Character::CharacterTeam::Enemy) continue;
            GameObject* const object = &character->gameObject();
            const bool listed = std::any_of(nearestEnemies.begin(), nearestEnemies.end(),
                [object](const Ref<GameObject>& entry) { return entry.Get() == object; });
            if (listed) continue;
            const float d = Vector3::Distance(here, character->transform().Position());
            if (d < bestDistance) { // strictly nearer: the first found wins a tie
                best = character;
                bestDistance = d;
            }
        }
        // Entries are not removed here, even when their object is destroyed, so an index keeps
        // meaning the same enemy.
        if (best == nullptr) break; // a later pass would find nobody either
        nearestEnemies.emplace_back(&best->gameObject());
    }
    return nearestEnemies;
}

void MoveArc::Update()
{
    if (idx < 0 || static_cast<std::size_t>(idx) >= FindTarget().size()) return;
    // This second call can lengthen the list but not shorten it, so the index checked above still
    // holds.
    const Ref<GameObject> entry = FindTarget()[static_cast<std::size_t>(idx)];
    // Once the target is gone, destination keeps its last position, and the object flies on to
    // there before it is destroyed.
    if (GameObject* const target = entry.Get()) destination = target->transform().Position();

    Transform& self = transform();
    if (Vector3::Distance(self.Position(), destination) < 1.0f && !entry) {
        Destroy(&gameObject()); // takes effect at the end of the frame; this step goes on
    }
    moveDir = destination - self.Position();
    // Converts radians to degrees, with angle 0 along +Y. For moveDir (1, 0) this gives -90 + 360
    // = 270, and the 90 added below makes 360, so the right axis points along +X.
    targetAngle = -57.29578f * std::atan2(moveDir.x, moveDir.y) + 360.0f;
    // Its right axis at the destination, then the fixed offset about its own Z.
    self.SetEulerAngles(Vector3(0.0f, 0.0f, targetAngle + 90.0f));
    self.Rotate(Vector3(0.0f, 0.0f, circleAngle));
    // At an offset of 60 degrees half of the step still leads towards the target; re-aiming each
    // frame bends the path into an arc.
    self.SetPosition(self.Position() + self.Right() * (moveSpeed * Time::DeltaTime()));
}

REGISTER_COMPONENT(MoveArc);

} // namespace game
