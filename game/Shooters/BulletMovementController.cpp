/*
 * Steps one bullet through its configured movement, from its first frame until it is disabled.
 * Start gathers the partners and marks frame_ as ready; nothing moves before that. Each frame then
 * runs in a fixed order: target position, bullet time, due points, movement records, beam, and
 * last LastPos, which the next frame's travelled distance is measured from. When
 * BulletMotionSystem accepts the bullet, this component's own update rests and target changes are
 * forwarded to the system. Raw listener pointers are shared state here, valid as long as the
 * object's component version is unchanged.
 */
#include "game/Shooters/BulletMovementController.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelUtils.h"
#include "game/Bullets/BulletMotionSystem.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/BulletTurn.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/Utils/BulletUtils.h"
#include "game/Utils/IColorSetter.h"

namespace game {

REGISTER_COMPONENT(BulletMovementController);

namespace {

// The level registry, kept between calls: asking the singleton takes its lock,
// and the forced player-to-target rotation wants the player every frame.
LevelManager* Level()
{
    // A Ref reads as empty once the manager is destroyed, so the next call asks the singleton
    // again instead of handing out a stale pointer.
    static Ref<LevelManager> cached;
    if (LevelManager* const level = cached.Get()) return level;
    LevelManager* const level = LevelManager::Instance();
    cached = level;
    return level;
}

// The current player's transform, or null without one.
Transform* PlayerTransform()
{
    LevelManager* const level = Level();
    // Existence is checked before CurrentPlayer is dereferenced below; callers treat null as
    // "leave things as they are".
    if (level == nullptr || !level->PlayerExist()) return nullptr;
    return &level->CurrentPlayer->transform();
}

// The remainder of v divided by 1, made positive: where a start position
// falls within its unit cell, for the noise.
float NoiseRow(float v) { return std::fabs(std::fmod(v, 1.0f)); }

// Offsets are already world directions, so they are applied in world space; in the bullet's own
// space its rotation would be applied to them a second time.
void MoveBy(Transform& t, Vector3 offset) { t.Translate(offset, Space::World); }

// Asks for the bytes at offsets 0, 64 and 128, which is three lines where a cache line is 64
// bytes. A prefetch is a hint and does not fault on a stale address, so it may run before the
// listener list has been refreshed.
void PrefetchLines(const void* p)
{
    const char* const c = static_cast<const char*>(p);
    __builtin_prefetch(c);
    __builtin_prefetch(c + 64);
    __builtin_prefetch(c + 128);
}

} // namespace

void BulletMovementController::SetIndex(int index) { BulletIndex = index; }

// Each bullet of the ring holds a share of the same list, so the list outlives any single bullet
// and ParentBulletBefore can still read it through a parent.
void BulletMovementController::SetBulletGroup(std::shared_ptr<BulletGroupDatas> group)
{
    GroupDatas = std::move(group);
}

// ---- first frame ----

void BulletMovementController::Start()
{
    // Stays false on the early return below, which makes Update, UpdateMovement and JoinMotion do
    // nothing for a bullet without a configuration.
    frame_.ready = false;
    Transform& self = transform();
    frame_.self = &self;
    StartTime = Time::TimeSinceStart();
    LastPos = self.Position();

    _shooterConfig = shooter != nullptr ? shooter->_shooterConfig.Get() : nullptr;
    if (_shooterConfig == nullptr) {
        Log::Error("BulletMovementController on \"{}\": no shooter or shooter configuration; the bullet stays still",
                   gameObject().name);
        return;
    }

    // The configuration is shared, so each bullet copies the points to keep its own fired flags.
    // pendingPoints counts the unfired ones and must match those flags, because Update skips the
    // scan once it reaches zero.
    points.clear();
    points.reserve(_shooterConfig->MovementPoints.size());
    for (const MovementPoint& point : _shooterConfig->MovementPoints) points.push_back(MovePoints {false, point});
    frame_.pendingPoints = static_cast<int>(points.size());

    StartPosition = self.Position();
    // Three separate statements fix which draw goes to which axis; C++ leaves the evaluation order
    // of constructor arguments open.
    const float seedX = Random::Value();
    const float seedY = Random::Value();
    const float seedZ = Random::Value();
    RandomSeed1 = Vector3(seedX, seedY, seedZ);

    // The shared pointer holds ownership while the frame step reads the raw one; replace both
    // together or the raw one may dangle.
    partners_.speedChain = shooter->BulletSpeedProcessor;
    frame_.speedChain = partners_.speedChain.get();
    partners_.spawner = _shooterConfig->Spawner.Get();
    partners_.owner = ResolveOwner();
    // Zero means no lookup has been made, so the refresh that follows scans the components.
    frame_.componentsVersion = 0;
    RefreshObjectPartners();

    UpdateTargetTrans();
    ValidateLaser();
    // Must be set before JoinMotion, which refuses a bullet that is not ready. The target is
    // resolved earlier, while the bullet has no motion entry, so UpdateTargetTrans does not
    // forward it to the system.
    frame_.ready = true;
    motion_.drivable = !IsLaser && BulletMotionSystem::CanDrive(*_shooterConfig);
    JoinMotion();
}

// The first enabling comes before Start has gathered the partners, so Start joins by itself; this
// covers a bullet enabled again later.
void BulletMovementController::OnEnable()
{
    if (HasStarted()) JoinMotion();
}

void BulletMovementController::OnDisable() { LeaveMotion(); }

// Does nothing when already joined, so it may be called repeatedly. Without a motion system the
// index stays -1 and the controller's own Update keeps running, so exactly one of the two steps
// the bullet.
void BulletMovementController::JoinMotion()
{
    if (!motion_.drivable || motion_.index >= 0 || !frame_.ready) return;
    motion_.system = BulletMotionSystem::Of(gameObject().GetWorld());
    motion_.index = motion_.system != nullptr ? motion_.system->AddMover(*this) : -1;
    SetUpdateResting(motion_.index >= 0);
}

// Harmless when not joined. The index is cleared so that later target changes are no longer
// forwarded, and the controller's own Update resumes.
void BulletMovementController::LeaveMotion()
{
    if (motion_.index < 0) return;
    motion_.system->RemoveMover(motion_.index);
    motion_.index = -1;
    SetUpdateResting(false);
}

// ---- targets ----

void BulletMovementController::UpdateTargetTrans()
{
    switch (targetType) {
    case Shooter::Target::Null:
        targetTrans.Reset();
        break;
    case Shooter::Target::Player:
        // Without a player the previous target stays.
        if (Transform* const player = PlayerTransform()) targetTrans = player;
        break;
    case Shooter::Target::NearestEnemy:
        targetTrans = LevelUtils::FindNearestEnemyOfPlayer();
        break;
    case Shooter::Target::Self:
        targetTrans = OwnerTransform();
        break;
    case Shooter::Target::Random:
        targetTrans = LevelUtils::FindRandomEnemy();
        break;
    case Shooter::Target::ParentBulletBefore:
        if (Transform* const before = ParentBulletBefore()) targetTrans = before;
        break;
    default:
        // An unknown kind leaves the target as it was.
        break;
    }
    // A missing target leaves TargetPosition at its last value, so tracing and aiming carry on
    // towards the place where it was last seen.
    if (const Transform* const target = targetTrans.Get()) TargetPosition = target->Position();
    // A batched bullet is stepped from the system's side, so a target changed here has to be
    // handed over as well.
    if (motion_.index >= 0) motion_.system->SetTarget(motion_.index, targetTrans, TargetPosition);
}

// Sub-shots aim at the ring bullet made before their parent bullet (the last
// one for the ring's first bullet). Null whenever any link of that chain is
// missing: the owner is no sub-shooter, the parent or its ring is gone, or the
// chosen bullet no longer exists.
Transform* BulletMovementController::ParentBulletBefore() const
{
    if (shooter == nullptr) return nullptr;
    const SimpleShooter* const subShooter = dynamic_cast<const SimpleShooter*>(shooter->iShooterOwner.Get());
    if (subShooter == nullptr) return nullptr;
    const GameObject* const parent = subShooter->Owner.Get();
    if (parent == nullptr) return nullptr;
    const BulletMovementController* const parentController = parent->GetComponent<BulletMovementController>();
    if (parentController == nullptr || parentController->GroupDatas == nullptr) return nullptr;
    const auto& ring = parentController->GroupDatas->bullets;
    if (ring.empty()) return nullptr;
    const int parentIndex = parentController->BulletIndex;
    if (parentIndex < 0) return nullptr;
    // In a ring of 8, parent index 3 chooses entry 2 and parent index 0 wraps to entry 7. In a
    // ring of one, index 0 chooses entry 0, the parent itself. This relies on entries keeping
    // their places when bullets die.
    const std::size_t chosen = parentIndex > 0 ? static_cast<std::size_t>(parentIndex - 1) : ring.size() - 1;
    // The index and the list are set by separate calls, so an index beyond the list is possible
    // and yields no target.
    if (chosen >= ring.size()) return nullptr;
    GameObject* const before = ring[chosen].Get();
    return before != nullptr ? &before->transform() : nullptr;
}

// Follows shooter, shooter owner and owning component, giving null at the first missing link. The
// result is kept in a Ref, which reads as empty after the owner is destroyed.
Transform* BulletMovementController::ResolveOwner() const
{
    if (shooter == nullptr) return nullptr;
    IShooterOwner* const owner = shooter->iShooterOwner.Get();
    Behaviour* const component = owner != nullptr ? owner->ShootOwner() : nullptr;
    return component != nullptr ? &component->transform() : nullptr;
}

Transform* BulletMovementController::OwnerTransform()
{
    if (Transform* const owner = partners_.owner.Get()) return owner;
    // Gone or never found: the shooter may have been given another owner since.
    partners_.owner = ResolveOwner();
    return partners_.owner.Get();
}

void BulletMovementController::RefreshTargetPosition()
{
    if (const Transform* const target = targetTrans.Get()) TargetPosition = target->Position();
}

// ---- each frame ----

void BulletMovementController::Update()
{
    if (!frame_.ready) return;
    // The move listeners are other components, elsewhere in memory, told at
    // the end of the step: ask for them now so that the wait overlaps the
    // movement's arithmetic. Their own fields lie within a few lines.
    for (uint8_t i = 0; i < frame_.moveCount; ++i) PrefetchLines(frame_.moves[i]);
    for (uint8_t i = 0; i < frame_.lateMoveCount; ++i) PrefetchLines(frame_.lateMoves[i]);
    RefreshTargetPosition();
    CurrentTime = Time::TimeSinceStart() - StartTime;
    // Points come before the records, so a new target or heading already applies to this frame's
    // movement.
    if (frame_.pendingPoints > 0) FireDuePoints();
    for (const SimpleBulletMovement& movement : _shooterConfig->SimpleBulletMovements) UpdateMovement(movement);
    CalculateLaser();
    LastPos = frame_.self->Position();
}

void BulletMovementController::FireDuePoints()
{
    // By index: applying a point never adds or removes points, but it may
    // call out to the level queries.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point is due when bullet time reaches its time exactly or passes it. Points due in the
        // same frame fire in configuration order, not time order: listed as 1.0 then 0.5, a step
        // from 0.4 to 1.1 fires the 1.0 point first.
        if (points[i].Enabled || CurrentTime < points[i].point.time) continue;
        points[i].Enabled = true;
        --frame_.pendingPoints;
        ApplyPoint(points[i].point);
    }
}

// The order matters when several flags are set: the new target is resolved first so both look
// operations aim at it, and the player-to-target heading comes last, so it replaces the look-at
// heading whenever a player exists.
void BulletMovementController::ApplyPoint(const MovementPoint& point)
{
    Transform& self = *frame_.self;
    if (HasFlag(point.movementPointWays, MovementPointEnums::Target)) {
        targetType = point.target;
        UpdateTargetTrans();
    }
    if (HasFlag(point.movementPointWays, MovementPointEnums::LookAtTarget)) {
        RefreshTargetPosition();
        self.SetRotation(BulletUtils::GetBulletRot(TargetPosition - self.Position()));
    }
    if (HasFlag(point.movementPointWays, MovementPointEnums::LookAtPlayer2Target)) {
        if (const Transform* const player = PlayerTransform()) self.SetUp(TargetPosition - player->Position());
    }
}

void BulletMovementController::UpdateMovement(const SimpleBulletMovement& movement)
{
    // Repeated here because this method is public and can be called outside Update; _shooterConfig
    // and frame_.self are not usable until the first frame has succeeded.
    if (!frame_.ready || !IsOpen(movement, CurrentTime)) return;
    const float progress = Progress(movement, CurrentTime);
    if (!IsLaser) MoveBullet(movement, progress);
    MoveBulletColor(movement, progress);
    // Following comes before the forced rotation, so a bullet aimed at its target is aimed from
    // the position it was just moved to.
    FollowOwner(movement);
    ForceRotation(movement);
}

// Applies the enabled features in a fixed order, each starting from what the previous one left.
// Speed uses the heading from before this step's turns, so a trace or spin shows in the path from
// the next step on.
void BulletMovementController::MoveBullet(const SimpleBulletMovement& movement, float progress)
{
    Transform& self = *frame_.self;
    const float deltaTime = Time::DeltaTime();
    // The bullet's forward is its up axis (BulletUtils::GetBulletForward), read here inline.
    const Vector3 forward = self.Up();

    if (movement.SpeedData.Enabled) {
        // The speed chain changes the base speed before the curve scales it. The curve counts for
        // start-end windows alone; other kinds run at factor 1. A processed speed of 10 with a
        // curve value of 0.5 and a frame of 0.02 moves the bullet 0.1.
        const float base = movement.SpeedData.Speed;
        const float speed = frame_.speedChain != nullptr ? frame_.speedChain->ProcessData(base) : base;
        const float factor = movement.timeRangeType == SimpleBulletMovement::TimeRangeType::StartEnd
                                 ? movement.SpeedData.curve.Evaluate(progress)
                                 : 1.0f;
        MoveBy(self, forward * (speed * factor * deltaTime));
    }
    // Moving does not turn the bullet: its up axis is still `forward`.
    if (movement.TraceData.Enabled) Trace(movement, deltaTime, forward);
    if (movement.RotSpeedData.Enabled) self.Rotate(Vector3::Forward(), movement.RotSpeedData.RotSpeed * deltaTime);
    if (movement.scaleData.Enabled) {
        const float scale = movement.scaleData.ScaleMultiplier * movement.scaleData.ScaleCurve.Evaluate(progress);
        self.SetLocalScale(Vector3(scale, scale, scale));
    }
    if (movement.bounceData.Enabled) ValidateBounce();
    if (movement.noiseData.Enabled) {
        const NoiseData& noise = movement.noiseData;
        const float clock = Time::TimeSinceStart();
        // The start position and the random seeds pick different noise rows, so bullets fired
        // together drift apart; the z seed also shifts the second sample's clock, separating the
        // vertical drift from the horizontal.
        const float u = PerlinNoise(clock * noise.Noise1Scale, NoiseRow(StartPosition.x + RandomSeed1.x));
        const float w =
            PerlinNoise(clock * noise.Noise2Scale + RandomSeed1.z, NoiseRow(StartPosition.y + RandomSeed1.y));
        const float step = noise.NoiseStrength * deltaTime;
        // Subtracting 0.5 centres the noise on zero so the drift goes both ways. With strength 2
        // and a frame of 0.02, a sample of 0.75 moves the bullet by 0.01.
        MoveBy(self, Vector3((u - 0.5f) * step, (w - 0.5f) * step, 0.0f));
    }
    // Circling sets an absolute position and so replaces the speed, noise and earlier shifts of
    // this step while the owner exists; gravity comes after it and still adds its own shift.
    if (movement.surroundData.Enabled) Circle(movement);
    if (movement.gravityData.Enabled) {
        // Speed is updated before it is used: from rest, gravity 10 over a frame of 0.02 gives
        // -0.2 and a move of -0.004. The fall is along world y and leaves the heading alone.
        GravitySpeed -= deltaTime * movement.gravityData.Gravity;
        MoveBy(self, Vector3(0.0f, GravitySpeed * deltaTime, 0.0f));
    }
    SendMoveNotices();
}

// Turns faster the nearer the target. A bullet sitting on its target has no
// direction to turn to and keeps its heading.
void BulletMovementController::Trace(const SimpleBulletMovement& movement, float deltaTime, Vector3 up)
{
    Transform& self = *frame_.self;
    Quaternion rotation = self.Rotation();
    // The rotation is passed in and updated in place; it is written back to the transform when
    // TraceTurn reports a turn.
    if (TraceTurn(rotation, up, TargetPosition - self.Position(), deltaTime * movement.TraceData.TraceSlerpSpeed)) {
        self.SetRotation(rotation);
    }
}

// Places the bullet on a circle round the owner, its place set by its index in
// the ring. Once the owner is gone the bullet stays where the step left it.
void BulletMovementController::Circle(const SimpleBulletMovement& movement)
{
    const Transform* const owner = OwnerTransform();
    if (owner == nullptr) return;
    // Without a spawner the count is 0, and the next line then uses offset 0 instead of dividing
    // by zero.
    const long long count = partners_.spawner != nullptr ? partners_.spawner->GetBulletCount(*shooter) : 0;
    // Multiplying before dividing keeps the spacing, in whole degrees: index 3 of 8 gives 135,
    // index 1 of 7 gives 51. The wide type keeps a large index from overflowing.
    const long long offset = count == 0 ? 0 : static_cast<long long>(BulletIndex) * 360 / count;
    const float angle =
        (Time::TimeSinceStart() * movement.surroundData.SurroundSpeed + static_cast<float>(offset)) * Mathf::Deg2Rad;
    const Vector3 ring(std::cos(angle), std::sin(angle), 0.0f);
    frame_.self->SetPosition(owner->Position() + ring * movement.surroundData.Distance);
}

void BulletMovementController::SendMoveNotices()
{
    const Vector3 position = frame_.self->Position();
    // LastPos changes at the end of the frame, so the distance is the straight line from the
    // frame's start. With two open records, the second notice spans the movement of both.
    const float distance = Vector3::Distance(LastPos, position);
    // Must come before the calls below: the listeners are raw pointers, and a component removed
    // since the last lookup would leave one dangling.
    RefreshObjectPartners();
    const FramePartners& f = frame_;
    for (uint8_t i = 0; i < f.moveCount; ++i) f.moves[i]->OnBulletMoveTo(distance, position);
    if (f.overflow != nullptr) {
        for (IBulletMove* const listener : f.overflow->moves) listener->OnBulletMoveTo(distance, position);
    }
    for (uint8_t i = 0; i < f.lateMoveCount; ++i) f.lateMoves[i]->OnBulletMoveTo(distance, position);
    if (f.overflow != nullptr) {
        for (IBulletLateMove* const listener : f.overflow->lateMoves) listener->OnBulletMoveTo(distance, position);
    }
}

void BulletMovementController::RefreshObjectPartners()
{
    const GameObject& go = gameObject();
    const uint64_t version = go.ComponentsVersion();
    // The usual case ends here after one comparison; a full scan follows a change to the component
    // list.
    if (version == frame_.componentsVersion) return;
    frame_.componentsVersion = version;
    frame_.moveCount = 0;
    frame_.lateMoveCount = 0;
    if (frame_.overflow != nullptr) {
        // Clearing keeps the vectors' storage, so a rescan with the same listeners does not
        // allocate again.
        frame_.overflow->moves.clear();
        frame_.overflow->lateMoves.clear();
    }
    partners_.colorSetter = nullptr;
    // Each bullet's first frame asks this of every component it carries: the
    // answers are learnt once per component class.
    for (Component* const component : go.Components()) {
        AddListener(ComponentAs<IBulletMove>(component), ComponentAs<IBulletLateMove>(component));
        // The first colour setter in component order wins; later ones are ignored.
        if (partners_.colorSetter == nullptr) partners_.colorSetter = ComponentAs<IColorSetter>(component);
    }
}

// In component order: the first of each kind inline, the rest after them.
void BulletMovementController::AddListener(IBulletMove* move, IBulletLateMove* lateMove)
{
    FramePartners& f = frame_;
    // Tests both kinds before storing either, because one component may be both an early and a
    // late listener. The overflow block is created when a second listener of a kind appears, and
    // the push_back calls below depend on it.
    const bool spills = (move != nullptr && f.moveCount == f.moves.size()) ||
                        (lateMove != nullptr && f.lateMoveCount == f.lateMoves.size());
    if (spills && f.overflow == nullptr) f.overflow = std::make_unique<FramePartners::Overflow>();
    if (move != nullptr) {
        if (f.moveCount < f.moves.size()) {
            f.moves[f.moveCount++] = move;
        } else {
            f.overflow->moves.push_back(move);
        }
    }
    if (lateMove != nullptr) {
        if (f.lateMoveCount < f.lateMoves.size()) {
            f.lateMoves[f.lateMoveCount++] = lateMove;
        } else {
            f.overflow->lateMoves.push_back(lateMove);
        }
    }
}

void BulletMovementController::MoveBulletColor(const SimpleBulletMovement& movement, float progress)
{
    if (!movement.colorData.Enabled) return;
    // A laser skips MoveBullet and the refresh made there, so the colour setter is looked up again
    // here before use.
    RefreshObjectPartners();
    if (partners_.colorSetter == nullptr) return;
    const Color start = movement.colorData.StartColor;
    const Color end = movement.colorData.EndColor;
    // Progress can leave the range 0 to 1 in records that stay open past their end time: start 1,
    // end 3 and bullet time 5 give 2. Clamping then holds the end colour.
    partners_.colorSetter->SetColor(start + (end - start) * Mathf::Clamp01(progress));
}

// Once the owner is gone the bullet stays where it is.
void BulletMovementController::FollowOwner(const SimpleBulletMovement& movement)
{
    if (!movement.followOwnerData.Enabled) return;
    if (const Transform* const owner = OwnerTransform()) frame_.self->SetPosition(owner->Position());
}

// Runs last in the record, so it overrides any turn made by tracing, spin or bounce. Without a
// player, the player-to-target case leaves the heading as it is.
void BulletMovementController::ForceRotation(const SimpleBulletMovement& movement)
{
    if (!movement.forceRotationData.Enabled) return;
    Transform& self = *frame_.self;
    switch (movement.forceRotationData.DirectionType) {
    case BulletDirectionEnum::LookAtTarget:
        self.SetUp(TargetPosition - self.Position());
        break;
    case BulletDirectionEnum::PlayerToTarget:
        if (const Transform* const player = PlayerTransform()) self.SetUp(TargetPosition - player->Position());
        break;
    }
}

// ---- screen-edge bounce ----

void BulletMovementController::ValidateBounce() { CheckBounce(frame_.self->Position()); }

void BulletMovementController::CheckBounce(Vector3 Pos)
{
    if (!OutOfScreen(Pos)) return;
    // Normals point inwards, so an angle above 90 degrees means the bullet is still leaving.
    // Without that test, a bullet needing several frames to return would be mirrored again on each
    // of them and stay stuck at the edge.
    const Vector3 normal = GetWallNormal(Pos, curMoveDirection());
    // Only a bullet heading out through that edge turns; one already coming back keeps its heading.
    if (Vector3::Angle(curMoveDirection(), normal) > 90.0f) OnBounce(normal);
}

bool BulletMovementController::OutOfScreen(Vector3 Pos) const
{
    const Camera* const camera = Camera::Main();
    if (camera == nullptr) return false;
    const Vector3 screen = camera->WorldToScreenPoint(Pos);
    // The comparisons are strict, so a point exactly on an edge is on the screen. GetWallNormal
    // uses the same comparisons, which gives every point found outside here a non-zero normal.
    return screen.y < 0.0f || screen.x < 0.0f || screen.x > static_cast<float>(screenWidth()) ||
           screen.y > static_cast<float>(screenHeight());
}

Vector3 BulletMovementController::GetWallNormal(Vector3 Pos, Vector3 forward) const
{
    static_cast<void>(forward);
    const Camera* const camera = Camera::Main();
    if (camera == nullptr) return Vector3::Zero();
    const Vector3 screen = camera->WorldToScreenPoint(Pos);
    // Later tests overwrite earlier ones. On an 800 by 600 screen, the point (850, -20) first gets
    // (-1, 0, 0) and ends with (0, 1, 0).
    Vector3 normal = Vector3::Zero();
    if (screen.x > static_cast<float>(screenWidth())) normal = Vector3(-1.0f, 0.0f, 0.0f);
    if (screen.x < 0.0f) normal = Vector3(1.0f, 0.0f, 0.0f);
    if (screen.y < 0.0f) normal = Vector3(0.0f, 1.0f, 0.0f);
    if (screen.y > static_cast<float>(screenHeight())) normal = Vector3(0.0f, -1.0f, 0.0f);
    return normal;
}

void BulletMovementController::OnBounce(Vector3 norm)
{
    const Vector3 heading = curMoveDirection();
    // Reverses the part of the heading along the unit normal and keeps the rest: heading (0.6,
    // 0.8, 0) at the right edge, normal (-1, 0, 0), has a dot product of -0.6 and becomes (-0.6,
    // 0.8, 0).
    const Vector3 mirrored = heading - norm * (2.0f * Vector3::Dot(heading, norm));
    transform().SetRotation(BulletUtils::GetBulletRot(mirrored));
}

Vector3 BulletMovementController::curMoveDirection() const { return transform().Up(); }

int BulletMovementController::screenWidth() { return Screen::Width(); }

int BulletMovementController::screenHeight() { return Screen::Height(); }

// The beam's operations live in BulletMovementControllerLaser.cpp.

} // namespace game
