// The beam of a laser bullet: BulletMovementController's beam operations.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/SpecialBullets/Laser.h"
#include "game/Utils/BulletUtils.h"

namespace game {

namespace {

// The beam's features act per step at the rate of one physics step.
constexpr float kStepRate = 0.02f;
// Fixed size of the beam's hit test; the scale records change the drawn width only, so a thinner
// or thicker line still hits just as wide.
constexpr float kBeamRadius = 0.5f;

} // namespace

// Caches the laser component and sets IsLaser, which CalculateLaser tests. Without a shooter
// config the laser's WidthFromRecords is left as it was.
void BulletMovementController::ValidateLaser()
{
    Laser* const found = GetComponent<Laser>();
    laser = found;
    IsLaser = found != nullptr;
    if (found == nullptr || _shooterConfig == nullptr) return;
    // A record that sizes the beam decides its width; the laser's own course then keeps to the colour.
    bool recordsSize = false;
    for (const SimpleBulletMovement& movement : _shooterConfig->SimpleBulletMovements) {
        recordsSize = recordsSize || movement.scaleData.Enabled;
    }
    found->WidthFromRecords = recordsSize;
}

// IsLaser alone is not enough: the component is looked up again through the reference, so a beam
// whose laser has gone is skipped.
void BulletMovementController::CalculateLaser()
{
    if (!IsLaser || laser.Get() == nullptr) return;
    LaserMove();
}

// Rebuilds the whole beam in one call, starting from the bullet's present position and up axis.
// Each step casts ahead, deals damage, advances, then lets the records bend the heading for the
// next step, so the first segment is straight. The collected points go to the line renderer at the
// end.
void BulletMovementController::LaserMove()
{
    Laser* const beam = laser.Get();
    if (beam == nullptr || _shooterConfig == nullptr) return;
    const Transform& self = transform();
    curLaserPos = self.Position();
    curLaserForward = self.Up();
    std::vector<Vector3>& points = partners_.beamPoints;
    points.clear();
    points.push_back(curLaserPos);

    // Without a DMG the beam harms nobody and no character ends it, though the first character
    // found still ends that step's search.
    DMG* const dmg = GetComponent<DMG>();
    // A zero or negative interval gives a total of 0, which skips the loop and leaves the beam
    // with its start point only.
    const float step = beam->DistanceInterval;
    // The step total is a real number: 10.5 takes 11 steps.
    const float total = step > 0.0f ? beam->Distance / step : 0.0f;
    // Bounds the work when the interval is tiny compared with the distance.
    const int cap = Laser::MaxSteps;
    for (int taken = 0; total > 0.0f && static_cast<float>(taken) < total && taken < cap; ++taken) {
        Physics::SphereCastNonAlloc(curLaserPos, kBeamRadius, curLaserForward, partners_.beamHits, step);
        bool foundTarget = false;
        for (const RaycastHit& hit : partners_.beamHits) {
            GameObject* const other = hit.gameObject();
            if (other == nullptr || other->GetComponent<Character>() == nullptr) continue;
            // Only the first character counts, whichever side it is on.
            if (dmg != nullptr && dmg->ValidateTarget(*other)) {
                foundTarget = true;
                if (beam->EndAtTarget) {
                    UpdateLaserPos(hit.point);
                    points.push_back(hit.point);
                }
            }
            // Called even for a character that failed ValidateTarget; that check only decides
            // whether the beam may end here.
            if (dmg != nullptr) dmg->TryDmgTarget(*other);
            break;
        }
        // Leaves before the advance, because the hit point is already the beam's last point.
        if (beam->EndAtTarget && foundTarget) break;
        UpdateLaserPos(curLaserPos + curLaserForward * step);
        for (const SimpleBulletMovement& movement : _shooterConfig->SimpleBulletMovements) {
            UpdateLaserMovement(movement, total);
        }
        points.push_back(curLaserPos);
        // Close enough counts as arrival: the beam is snapped onto the target position so that it
        // ends exactly there.
        if (beam->EndAtTarget && Vector3::Distance(curLaserPos, TargetPosition) < beam->TargetThreshold) {
            UpdateLaserPos(TargetPosition);
            points.push_back(TargetPosition);
            break;
        }
    }

    if (LineRenderer* const line = beam->_renderer.Get()) {
        line->SetPositions(points);
        for (const SimpleBulletMovement& movement : _shooterConfig->SimpleBulletMovements) UpdateLaserScale(movement);
    }
    // Cleared only after the full trace, so the listeners in UpdateLaserPos hear every advance of
    // the first beam and none of later ones.
    IsInFirstFrame = false;
}

// Moves the beam's tip. Listeners are told before curLaserPos changes, since the distance is
// measured from the old tip, and the move listeners all run ahead of the late ones.
void BulletMovementController::UpdateLaserPos(Vector3 Pos)
{
    if (IsInFirstFrame) {
        const float distance = Vector3::Distance(curLaserPos, Pos);
        RefreshObjectPartners();
        // By index: a listener may fire a sub-shot, which never changes this bullet's components.
        const FramePartners& f = frame_;
        for (uint8_t i = 0; i < f.moveCount; ++i) f.moves[i]->OnBulletMoveTo(distance, Pos);
        if (f.overflow != nullptr) {
            for (IBulletMove* const listener : f.overflow->moves) listener->OnBulletMoveTo(distance, Pos);
        }
        for (uint8_t i = 0; i < f.lateMoveCount; ++i) f.lateMoves[i]->OnBulletMoveTo(distance, Pos);
        if (f.overflow != nullptr) {
            for (IBulletLateMove* const listener : f.overflow->lateMoves) listener->OnBulletMoveTo(distance, Pos);
        }
    }
    curLaserPos = Pos;
}

// Bends curLaserForward by one record. Trace, rotation and bounce run in that order, each working
// on the heading the one before left. The time limits are exclusive: with StartEnd from 2 to 5,
// neither 2 nor 5 itself applies.
void BulletMovementController::UpdateLaserMovement(const SimpleBulletMovement& movement, float SimulatedTime)
{
    RefreshTargetPosition();
    bool applies = false;
    switch (movement.timeRangeType) {
    case SimpleBulletMovement::TimeRangeType::Infinity:
        applies = true;
        break;
    case SimpleBulletMovement::TimeRangeType::StartEnd:
        applies = movement.StartTime < SimulatedTime && SimulatedTime < movement.EndTime;
        break;
    case SimpleBulletMovement::TimeRangeType::Start:
        applies = SimulatedTime > movement.StartTime;
        break;
    }
    if (!applies) return;

    if (movement.TraceData.Enabled) {
        const float a = BulletUtils::ForwardToUpAngle(curLaserForward);
        float b = BulletUtils::ForwardToUpAngle(TargetPosition - curLaserPos) - a;
        // Takes the short way round: from 170 to -170 degrees the raw difference is -340, which
        // becomes a turn of 20.
        if (b > 180.0f) b -= 360.0f;
        if (b < -180.0f) b += 360.0f;
        // The limit is per beam step, not per frame: a TraceRotSpeed of 90 allows 1.8 degrees at
        // each step.
        const float limit = movement.TraceData.TraceRotSpeed * kStepRate;
        b = Mathf::Clamp(b, -limit, limit);
        curLaserForward = BulletUtils::AngleToForward(a + b + 90.0f);
    }
    if (movement.RotSpeedData.Enabled) {
        curLaserForward = Quaternion::AngleAxis(movement.RotSpeedData.RotSpeed * kStepRate, Vector3::Forward()) *
                          curLaserForward;
    }
    if (movement.bounceData.Enabled) {
        const Laser* const beam = laser.Get();
        const float step = beam != nullptr ? beam->DistanceInterval : 0.0f;
        // Tests the point one step ahead, so the heading turns before the beam crosses the edge.
        const Vector3 ahead = curLaserPos + curLaserForward * step;
        if (OutOfScreen(ahead)) {
            const Vector3 normal = GetWallNormal(ahead, curLaserForward);
            // A heading already pointing inward is kept; mirroring it would send it back out.
            if (Vector3::Angle(curLaserForward, normal) > 90.0f) {
                curLaserForward = curLaserForward - normal * (2.0f * Vector3::Dot(curLaserForward, normal));
            }
        }
    }
}

// Sets the line's width from the record's curve at its current progress. The multiplier is set,
// not accumulated, so with several enabled records the last one decides.
void BulletMovementController::UpdateLaserScale(const SimpleBulletMovement& movement)
{
    if (!movement.scaleData.Enabled) return;
    const Laser* const beam = laser.Get();
    LineRenderer* const line = beam != nullptr ? beam->_renderer.Get() : nullptr;
    if (line == nullptr) return;
    line->SetWidthMultiplier(movement.scaleData.ScaleMultiplier *
                             movement.scaleData.ScaleCurve.Evaluate(Progress(movement, CurrentTime)));
}

// Pos is ignored; ending the beam only stops further move notices to the listeners.
void BulletMovementController::LaserEnd(Vector3 Pos)
{
    static_cast<void>(Pos);
    IsInFirstFrame = false;
}

} // namespace game
