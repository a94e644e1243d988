#include "game/Bullets/BulletMotionSystem.h"

#include <cmath>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Bullets/SelfExpBulletByTime.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletTurn.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/Shooters/SubShooters/SubShooterController.h"

namespace game {

namespace {

// The world whose system was asked for last: most frames ask for one world's.
struct LastAsked {
    World* world = nullptr;
    BulletMotionSystem* system = nullptr;
};
LastAsked& Cache()
{
    static LastAsked cache;
    return cache;
}

// Every record feature other than these keeps its bullet on the per-object step.
bool Drivable(const SimpleBulletMovement& m)
{
    return !m.scaleData.Enabled && !m.bounceData.Enabled && !m.noiseData.Enabled && !m.colorData.Enabled &&
           !m.surroundData.Enabled && !m.followOwnerData.Enabled && !m.forceRotationData.Enabled;
}

// One record that at most flies at a steady speed and traces: StepPlain's bullets.
bool IsPlain(const std::vector<SimpleBulletMovement>& records)
{
    if (records.size() != 1) return false;
    const SimpleBulletMovement& m = records.front();
    return !m.RotSpeedData.Enabled && !m.gravityData.Enabled &&
           m.timeRangeType != SimpleBulletMovement::TimeRangeType::StartEnd;
}

template <class T>
void Prefetch(const T* p)
{
    __builtin_prefetch(p);
}

} // namespace

BulletMotionSystem::BulletMotionSystem() = default;

BulletMotionSystem::~BulletMotionSystem()
{
    if (Cache().system == this) Cache() = {};
}

BulletMotionSystem* BulletMotionSystem::Of(World* world)
{
    if (world == nullptr) return nullptr;
    LastAsked& cache = Cache();
    if (cache.world == world && cache.system != nullptr) return cache.system;
    BulletMotionSystem* system = world->GetSystem<BulletMotionSystem>();
    if (system == nullptr) system = world->AddSystem(std::make_unique<BulletMotionSystem>());
    if (!system->batchesSet_) {
        system->batchesSet_ = true;
        world->SetUpdateBatch(BulletMovementController::StaticType(), [system] { system->StepMovers(); });
        world->SetUpdateBatch(SelfExpBulletByTime::StaticType(), [system] { system->StepLifetimes(); });
    }
    cache = {world, system};
    return system;
}

bool BulletMotionSystem::CanDrive(const ShooterConfigBase& config)
{
    if (!config.MovementPoints.empty()) return false;
    for (const SimpleBulletMovement& m : config.SimpleBulletMovements) {
        if (!Drivable(m)) return false;
    }
    return true;
}

// ---- registration ----

int32_t BulletMotionSystem::Handles::Add(std::size_t entry)
{
    if (!free_.empty()) {
        const int32_t handle = free_.back();
        free_.pop_back();
        entries_[static_cast<std::size_t>(handle)] = entry;
        return handle;
    }
    entries_.push_back(entry);
    return static_cast<int32_t>(entries_.size() - 1);
}

void BulletMotionSystem::Handles::Remove(int32_t handle)
{
    entries_[static_cast<std::size_t>(handle)] = kNone;
    free_.push_back(handle);
}

int32_t BulletMotionSystem::AddMover(BulletMovementController& controller)
{
    const ShooterConfigBase* const config = controller._shooterConfig;
    if (config == nullptr || !batching_) return -1;
    const std::size_t index = movers_.size();
    const int32_t handle = moverHandles_.Add(index);
    Transform& t = controller.transform();
    movers_.push_back(&controller);
    moverHandle_.push_back(handle);
    transform_.push_back(&t);
    object_.push_back(&controller.gameObject());
    records_.push_back(config->SimpleBulletMovements.data());
    recordCount_.push_back(static_cast<uint32_t>(config->SimpleBulletMovements.size()));
    speedChain_.push_back(controller.frame_.speedChain);
    startTime_.push_back(controller.StartTime);
    gravitySpeed_.push_back(controller.GravitySpeed);
    lastPos_.push_back(controller.LastPos);
    targetPosition_.push_back(controller.TargetPosition);
    target_.push_back(controller.targetTrans);
    position_.push_back(t.Position());
    ticket_.emplace_back();
    radius_.push_back(0.0f);
    baseRadius_.push_back(0.0f);
    stale_.push_back(0);
    listening_.push_back(kDeaf);
    distanceCondition_.push_back(nullptr);
    distance_.push_back(0.0f);
    distanceLimit_.push_back(0.0f);
    plain_.push_back(IsPlain(config->SimpleBulletMovements) ? 1 : 0);
    ClassifyListeners(index);
    GameObject& object = controller.gameObject();
    object.SetComponentsWatch({&BulletMotionSystem::ComponentsChangedOn, &controller});
    // Bullets keep their layer: the physics reads their circle from its own list, which this batch writes.
    if (SphereCollider* const collider = object.GetComponent<SphereCollider>(); collider != nullptr && collider->Settle()) {
        ticket_.back() = collider->Ticket();
        baseRadius_.back() = collider->Radius();
    }
    return handle;
}

void BulletMotionSystem::ComponentsChangedOn(void* context)
{
    const auto* const controller = static_cast<const BulletMovementController*>(context);
    BulletMotionSystem* const system = controller->motion_.system;
    const int32_t handle = controller->motion_.index;
    if (system != nullptr && system->moverHandles_.Holds(handle)) system->stale_[system->moverHandles_.EntryOf(handle)] = 1;
}

void BulletMotionSystem::RemoveMover(int32_t handle)
{
    if (!moverHandles_.Holds(handle)) return;
    const std::size_t i = moverHandles_.EntryOf(handle);
    moverHandles_.Remove(handle);
    moverHandle_[i] = -1;
    // The controller takes its state back.
    BulletMovementController& controller = *movers_[i];
    controller.CurrentTime = Time::TimeSinceStart() - startTime_[i];
    controller.LastPos = lastPos_[i];
    controller.GravitySpeed = gravitySpeed_[i];
    controller.TargetPosition = targetPosition_[i];
    object_[i]->SetComponentsWatch({});
    if (SelfExpBulletByDistance* const condition = distanceCondition_[i]) {
        condition->LeaveMotion(distance_[i]);
        distanceCondition_[i] = nullptr;
    }
    movers_[i] = nullptr;
    // Its circle follows its transform again (through the watch).
    ticket_[i] = {};
    transform_[i] = nullptr;
    object_[i] = nullptr;
    target_[i].Reset();
    ++moverHoles_;
}

void BulletMotionSystem::SetTarget(int32_t handle, const Ref<Transform>& target, Vector3 targetPosition)
{
    if (!moverHandles_.Holds(handle)) return;
    const std::size_t i = moverHandles_.EntryOf(handle);
    target_[i] = target;
    targetPosition_[i] = targetPosition;
}

void BulletMotionSystem::DropDistance(int32_t handle)
{
    if (!moverHandles_.Holds(handle)) return;
    const std::size_t i = moverHandles_.EntryOf(handle);
    distanceCondition_[i] = nullptr;
    // Told again on the next step: the object's components have changed.
    listening_[i] = kListeners;
    stale_[i] = 1;
}

int32_t BulletMotionSystem::AddLifetime(SelfExpBulletByTime& condition)
{
    if (!batching_) return -1;
    const int32_t handle = lifetimeHandles_.Add(lifetimes_.size());
    lifetimes_.push_back(&condition);
    lifetimeHandle_.push_back(handle);
    lifeTime_.push_back(condition.curTime);
    lifeLimit_.push_back(condition.boundaryTime);
    return handle;
}

void BulletMotionSystem::RemoveLifetime(int32_t handle)
{
    if (!lifetimeHandles_.Holds(handle)) return;
    const std::size_t i = lifetimeHandles_.EntryOf(handle);
    lifetimeHandles_.Remove(handle);
    lifetimeHandle_[i] = -1;
    lifetimes_[i] = nullptr;
    ++lifetimeHoles_;
}

void BulletMotionSystem::ClassifyListeners(std::size_t i)
{
    BulletMovementController& c = *movers_[i];
    c.RefreshObjectPartners();
    stale_[i] = 0;
    const auto& f = c.frame_;
    // Sub-shooter controllers without a distance trigger ignore the notices.
    int hearing = 0;
    const auto hears = [](IBulletMove* move) {
        const auto* const sub = dynamic_cast<const SubShooterController*>(move);
        return sub == nullptr || sub->HearsMoves();
    };
    for (uint8_t k = 0; k < f.moveCount; ++k) hearing += hears(f.moves[k]) ? 1 : 0;
    if (f.overflow != nullptr) {
        for (IBulletMove* const move : f.overflow->moves) hearing += hears(move) ? 1 : 0;
    }
    const std::size_t lateCount = f.lateMoveCount + (f.overflow != nullptr ? f.overflow->lateMoves.size() : 0);
    auto* const distance = f.lateMoveCount == 1 ? dynamic_cast<SelfExpBulletByDistance*>(f.lateMoves[0]) : nullptr;

    SelfExpBulletByDistance* const before = distanceCondition_[i];
    if (hearing == 0 && lateCount == 1 && distance != nullptr) {
        listening_[i] = kDistance;
        if (before != distance) {
            if (before != nullptr) before->LeaveMotion(distance_[i]);
            distanceCondition_[i] = distance;
            distance_[i] = distance->curDistance;
            distanceLimit_[i] = distance->boundaryDistance;
            distance->JoinMotion(this, moverHandle_[i]);
        }
        return;
    }
    if (before != nullptr) {
        before->LeaveMotion(distance_[i]);
        distanceCondition_[i] = nullptr;
    }
    listening_[i] = hearing == 0 && lateCount == 0 ? kDeaf : kListeners;
}

// ---- the batches ----

// The per-object step of BulletMovementController for the records this
// system runs, bullet after bullet, in the same arithmetic.
//
// A bullet that only turns about the playfield's normal toward a target in
// it (the common tracing bullet), whose circle the batch places and whose
// notices nobody hears, has its turn made with up to seven others at once
// (TurnPlanarTraces) and its transform written then. Nothing is read between
// its step and that write but other bullets' own transforms and the targets:
// a bullet that reads another object's place (its parent's, a target with
// one or one of the waiting bullets) or calls out has the waiting ones
// written first, so every read sees what the one-by-one step would have.
void BulletMotionSystem::StepMovers()
{
    const float deltaTime = Time::DeltaTime();
    const float clock = Time::TimeSinceStart();
    // Entries made while the batch runs (a notice enabling another bullet) wait for the next frame.
    const std::size_t count = movers_.size();
    turns_.count = 0;
    // Bullets lie scattered over far more memory than the caches hold: ask
    // for what the step reads of each one's transform (from its position to
    // its parent link) well ahead of its turn.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && movers_[i + kAhead] != nullptr) {
            const Transform* const t = transform_[i + kAhead];
            Prefetch(t->HotBegin());
            Prefetch(t->HotEnd());
        }
        BulletMovementController* const controller = movers_[i];
        if (controller == nullptr) continue;
        Transform& self = *transform_[i];
        if (stale_[i] != 0) {
            FinishTurns();
            ClassifyListeners(i);
        }
        const Transform* const target = target_[i].Get();
        const bool root = self.Parent() == nullptr;
        if (turns_.count != 0 &&
            (listening_[i] != kDeaf || !root || (target != nullptr && ReadsWaiting(*target)))) {
            FinishTurns();
        }
        // Whether this bullet's turn may wait for the lanes.
        const bool mayWait = listening_[i] == kDeaf && root && ticket_[i].slot >= 0;

        if (target != nullptr) {
            const Vector3 seen = target->Position();
            if (!(seen == targetPosition_[i])) {
                targetPosition_[i] = seen;
                controller->TargetPosition = seen;
            }
        }
        const Vector3 targetPosition = targetPosition_[i];
        const float bulletTime = clock - startTime_[i];
        if (mayWait && plain_[i] != 0) {
            StepPlain(i, self, targetPosition, bulletTime, deltaTime);
            continue;
        }
        float gravitySpeed = gravitySpeed_[i];
        const Vector3 lastPos = lastPos_[i];
        Vector3 position = self.Position();
        Quaternion rotation = self.Rotation();

        const SimpleBulletMovement* const records = records_[i];
        const uint32_t recordCount = recordCount_[i];
        bool gone = false;
        // A turn left for the lanes: made on the spot if anything after it reads the rotation.
        bool waiting = false;
        Vector3 turnUp;
        Vector3 turnTo;
        float turnRate = 0.0f;
        const auto turnNow = [&] {
            if (!waiting) return;
            TraceTurn(rotation, turnUp, turnTo, turnRate);
            waiting = false;
        };
        for (uint32_t r = 0; r < recordCount; ++r) {
            const SimpleBulletMovement& movement = records[r];
            if (!BulletMovementController::IsOpen(movement, bulletTime)) continue;
            turnNow();
            const Vector3 forward = rotation * Vector3::Up();
            if (movement.SpeedData.Enabled) {
                const float base = movement.SpeedData.Speed;
                const Processer<float>* const chain = speedChain_[i];
                const float speed = chain != nullptr ? chain->ProcessData(base) : base;
                const float factor =
                    movement.timeRangeType == SimpleBulletMovement::TimeRangeType::StartEnd
                        ? movement.SpeedData.curve.Evaluate(BulletMovementController::Progress(movement, bulletTime))
                        : 1.0f;
                position += forward * (speed * factor * deltaTime);
            }
            if (movement.TraceData.Enabled) {
                const Vector3 toTarget = targetPosition - position;
                const float rate = deltaTime * movement.TraceData.TraceSlerpSpeed;
                if (mayWait && TurnsAboutPlayfieldNormal(rotation, toTarget)) {
                    waiting = true;
                    turnUp = forward;
                    turnTo = toTarget;
                    turnRate = rate;
                } else {
                    TraceTurn(rotation, forward, toTarget, rate);
                }
            }
            if (movement.RotSpeedData.Enabled) {
                turnNow();
                rotation = rotation * Quaternion::AngleAxis(movement.RotSpeedData.RotSpeed * deltaTime, Vector3::Forward());
            }
            if (movement.gravityData.Enabled) {
                gravitySpeed -= deltaTime * movement.gravityData.Gravity;
                position += Vector3(0.0f, gravitySpeed * deltaTime, 0.0f);
            }
            if (listening_[i] == kDeaf) continue;
            // Whoever hears the notice may look at the bullet: it stands where this record left it.
            const auto showFace = [&] {
                self.SetPosition(position);
                self.SetRotation(rotation);
                controller->CurrentTime = bulletTime;
                controller->GravitySpeed = gravitySpeed;
                controller->LastPos = lastPos;
            };
            if (listening_[i] == kDistance) {
                const float counted = distance_[i] + Vector3::Distance(lastPos, position);
                distance_[i] = counted;
                if (!(counted > distanceLimit_[i])) continue;
                showFace();
                distanceCondition_[i]->SetCurDistance(counted);
            } else {
                showFace();
                controller->SendMoveNotices();
            }
            position = self.Position();
            rotation = self.Rotation();
            // A listener may have switched the bullet off, which ends its entry.
            if (movers_[i] != controller) {
                gone = true;
                break;
            }
        }
        if (gone) continue;
        if (waiting) {
            WaitForTurn(i, position, rotation, gravitySpeed, turnUp, turnTo, turnRate);
        } else {
            FinishStep(i, position, rotation, gravitySpeed);
        }
    }
    FinishTurns();
    PlaceCircles(count);
}

// The common bullet of all, as the loop above would step it: one record that
// flies at a steady speed and turns toward its target, heard by nobody.
// Nothing it does calls out, so what it holds stays in registers.
void BulletMotionSystem::StepPlain(std::size_t i, const Transform& self, Vector3 targetPosition, float bulletTime,
                                   float deltaTime)
{
    const SimpleBulletMovement& movement = *records_[i];
    const float gravitySpeed = gravitySpeed_[i];
    if (!BulletMovementController::IsOpen(movement, bulletTime)) {
        FinishStep(i, self.Position(), self.Rotation(), gravitySpeed);
        return;
    }
    // The speed first: a modifier chain is a call, and nothing of the pose is held across it.
    float speed = 0.0f;
    if (movement.SpeedData.Enabled) {
        const float base = movement.SpeedData.Speed;
        const Processer<float>* const chain = speedChain_[i];
        speed = chain != nullptr ? chain->ProcessData(base) : base;
    }
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();
    const Vector3 forward = rotation * Vector3::Up();
    // The factor of a window without a curve is 1, which changes nothing.
    if (movement.SpeedData.Enabled) position += forward * (speed * deltaTime);
    if (movement.TraceData.Enabled) {
        const Vector3 toTarget = targetPosition - position;
        const float rate = deltaTime * movement.TraceData.TraceSlerpSpeed;
        if (TurnsAboutPlayfieldNormal(rotation, toTarget)) {
            WaitForTurn(i, position, rotation, gravitySpeed, forward, toTarget, rate);
            return;
        }
        TraceTurn(rotation, forward, toTarget, rate);
    }
    FinishStep(i, position, rotation, gravitySpeed);
}

void BulletMotionSystem::FinishStep(std::size_t i, Vector3 position, Quaternion rotation, float gravitySpeed)
{
    Transform& self = *transform_[i];
    if (ticket_[i].slot >= 0) {
        self.SetPoseUnwatched(position, rotation);
        // As SphereCollider::ComputeWorldShape for a root.
        const Vector3 scale = self.LocalScale();
        const float sx = std::fabs(scale.x);
        const float sy = std::fabs(scale.y);
        radius_[i] = baseRadius_[i] * (sx > sy ? sx : sy);
    } else {
        self.SetPosition(position);
        self.SetRotation(rotation);
    }
    position_[i] = position;
    lastPos_[i] = position;
    if (!(gravitySpeed == gravitySpeed_[i])) {
        gravitySpeed_[i] = gravitySpeed;
        movers_[i]->GravitySpeed = gravitySpeed;
    }
}

void BulletMotionSystem::WaitForTurn(std::size_t i, Vector3 position, Quaternion rotation, float gravitySpeed,
                                     Vector3 up, Vector3 toTarget, float rate)
{
    WaitingTurns& w = turns_;
    const std::size_t k = w.count++;
    w.entry[k] = i;
    w.position[k] = position;
    w.rotation[k] = rotation;
    w.gravitySpeed[k] = gravitySpeed;
    w.up[k] = up;
    w.toTarget[k] = toTarget;
    w.lanes.z[k] = rotation.z;
    w.lanes.w[k] = rotation.w;
    w.lanes.upX[k] = up.x;
    w.lanes.upY[k] = up.y;
    w.lanes.toX[k] = toTarget.x;
    w.lanes.toY[k] = toTarget.y;
    w.lanes.rate[k] = rate;
    if (w.count == PlanarTraceLanes::kSize) FinishTurns();
}

bool BulletMotionSystem::ReadsWaiting(const Transform& target) const
{
    if (target.Parent() != nullptr) return true;
    for (std::size_t k = 0; k < turns_.count; ++k) {
        if (transform_[turns_.entry[k]] == &target) return true;
    }
    return false;
}

void BulletMotionSystem::FinishTurns()
{
    WaitingTurns& w = turns_;
    const std::size_t count = w.count;
    if (count == 0) return;
    w.count = 0;
    const PlanarTraceResult result = TurnPlanarTraces(w.lanes, count);
    for (std::size_t k = 0; k < count; ++k) {
        Quaternion rotation = w.rotation[k];
        if ((result.turned >> k) & 1u) {
            rotation = {0.0f, 0.0f, w.lanes.z[k], w.lanes.w[k]};
        } else if ((result.others >> k) & 1u) {
            TraceTurn(rotation, w.up[k], w.toTarget[k], w.lanes.rate[k]);
        }
        FinishStep(w.entry[k], w.position[k], rotation, w.gravitySpeed[k]);
    }
}

void BulletMotionSystem::PlaceCircles(std::size_t count)
{
    // Holes and bullets that left the batch carry stale or empty tickets, which write nothing.
    Collider::PlaceSettled(std::span(ticket_.data(), count), std::span(position_.data(), count),
                           std::span(radius_.data(), count));
}

void BulletMotionSystem::StepLifetimes()
{
    const float deltaTime = Time::DeltaTime();
    const std::size_t count = lifetimes_.size();
    // The bullets whose time is up have not been looked at for their whole
    // life: find them first, then ask for each one's condition, object and
    // components a few ends ahead of its own (a guess: an end may switch
    // another bullet off first, which the pass below sees as before).
    ending_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (lifetimes_[i] != nullptr && lifeTime_[i] + deltaTime > lifeLimit_[i]) ending_.push_back(i);
    }
    const std::size_t endings = ending_.size();
    const auto ahead = [&](std::size_t k, int stage) {
        if (k >= endings) return;
        const SelfExpBulletByTime* const condition = lifetimes_[ending_[k]];
        if (condition == nullptr) return;
        if (stage == 0) {
            Prefetch(condition);
        } else {
            condition->gameObject().PrefetchComponents(stage == 2);
        }
    };
    for (std::size_t k = 0; k < 6; ++k) ahead(k, 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        SelfExpBulletByTime* const condition = lifetimes_[i];
        if (condition == nullptr) continue;
        const float counted = lifeTime_[i] + deltaTime;
        lifeTime_[i] = counted;
        if (!(counted > lifeLimit_[i])) continue;
        while (next < endings && ending_[next] < i) ++next;
        ahead(next + 6, 0);
        ahead(next + 4, 1);
        ahead(next + 2, 2);
        condition->SetCurTime(counted);
    }
}

// ---- end of frame ----

// Holes are closed once they make up a quarter of the entries: closing them
// moves every entry behind the first one, and the oldest bullets (the
// front) end first, so a closing moves nearly all of them. The batches step
// over holes for next to nothing.
void BulletMotionSystem::EndFrame() { Compact(); }

void BulletMotionSystem::Compact()
{
    if (moverHoles_ != 0 && moverHoles_ * 4 >= movers_.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            if (movers_[i] == nullptr) continue;
            if (kept != i) {
                movers_[kept] = movers_[i];
                moverHandle_[kept] = moverHandle_[i];
                transform_[kept] = transform_[i];
                object_[kept] = object_[i];
                records_[kept] = records_[i];
                recordCount_[kept] = recordCount_[i];
                speedChain_[kept] = speedChain_[i];
                startTime_[kept] = startTime_[i];
                gravitySpeed_[kept] = gravitySpeed_[i];
                lastPos_[kept] = lastPos_[i];
                targetPosition_[kept] = targetPosition_[i];
                target_[kept] = target_[i];
                position_[kept] = position_[i];
                ticket_[kept] = ticket_[i];
                radius_[kept] = radius_[i];
                baseRadius_[kept] = baseRadius_[i];
                stale_[kept] = stale_[i];
                listening_[kept] = listening_[i];
                distanceCondition_[kept] = distanceCondition_[i];
                distance_[kept] = distance_[i];
                distanceLimit_[kept] = distanceLimit_[i];
                plain_[kept] = plain_[i];
                moverHandles_.Move(moverHandle_[kept], kept);
            }
            ++kept;
        }
        movers_.resize(kept);
        moverHandle_.resize(kept);
        transform_.resize(kept);
        object_.resize(kept);
        records_.resize(kept);
        recordCount_.resize(kept);
        speedChain_.resize(kept);
        startTime_.resize(kept);
        gravitySpeed_.resize(kept);
        lastPos_.resize(kept);
        targetPosition_.resize(kept);
        target_.resize(kept);
        position_.resize(kept);
        ticket_.resize(kept);
        radius_.resize(kept);
        baseRadius_.resize(kept);
        stale_.resize(kept);
        listening_.resize(kept);
        distanceCondition_.resize(kept);
        distance_.resize(kept);
        distanceLimit_.resize(kept);
        plain_.resize(kept);
        moverHoles_ = 0;
    }
    if (lifetimeHoles_ != 0 && lifetimeHoles_ * 4 >= lifetimes_.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < lifetimes_.size(); ++i) {
            if (lifetimes_[i] == nullptr) continue;
            if (kept != i) {
                lifetimes_[kept] = lifetimes_[i];
                lifetimeHandle_[kept] = lifetimeHandle_[i];
                lifeTime_[kept] = lifeTime_[i];
                lifeLimit_[kept] = lifeLimit_[i];
                lifetimeHandles_.Move(lifetimeHandle_[kept], kept);
            }
            ++kept;
        }
        lifetimes_.resize(kept);
        lifetimeHandle_.resize(kept);
        lifeTime_.resize(kept);
        lifeLimit_.resize(kept);
        lifetimeHoles_ = 0;
    }
}

} // namespace game
