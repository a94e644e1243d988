#include "game/Shooters/SubShooters/SubShooterController.h"

#include <limits>
#include <memory>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SubShooters/SubShooterLeftover.h"
#include "game/Utils/SelfDestruct.h"

namespace game {

REGISTER_COMPONENT(SubShooterController);

namespace {

bool EnemyExists()
{
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr) {
        return false;
    }
    // Entries destroyed this frame stay listed until the registry's purge; they count as gone.
    for (const Ref<Character>& enemy : level->CurrentEnemies) {
        if (enemy) {
            return true;
        }
    }
    return false;
}

// A sub-shooter record's damage multiplier, as one entry of the sub-shooter's chain.
struct SubShooterDmgMultiplier {
    explicit SubShooterDmgMultiplier(const SubShooterData& data) : record(data) {}
    int Process(int value) { return record.ProcessSubShooterDmg(value); }
    SubShooterData record;
};

} // namespace

void SubShooterController::InitSubShooter()
{
    if (!shooter) {
        return;
    }
    const ShooterConfig* const config = shooter->_shooterConfig.Get();
    if (config == nullptr) {
        return;
    }
    for (const SubShooterData& configured : config->SubShooterDatas) {
        SubShooterData data = shooter->subShooterData->ProcessData(configured);
        if (!data.SubShooter) {
            continue;
        }
        GameObject* const object = GameObject::Create("SubShooter");
        if (object == nullptr) {
            continue;
        }
        SimpleShooter* const sub = object->AddComponent<SimpleShooter>();
        sub->Owner = Ref<GameObject>(&gameObject());
        sub->weapon = data.SubShooter;
        sub->Init();

        SubShooterInstances instance;
        instance.ShooterCondition = data.subShooterEnum;
        instance.simpleShooter = Ref<SimpleShooter>(sub);
        instance.subShooterObject = Ref<GameObject>(object);
        instance.TimeCounter =
            data.subShooterEnum == SubShooterEnum::Interval ? std::numeric_limits<float>::infinity() : 0.0f;
        instance.DistanceCounter = 0.0f;
        instance.data = std::move(data);
        switch (instance.ShooterCondition) {
        case SubShooterEnum::OnHit: ++hitCount_; break;
        case SubShooterEnum::Interval:
        case SubShooterEnum::Delay: ++timedCount_; break;
        case SubShooterEnum::DisInterval: ++distanceCount_; break;
        case SubShooterEnum::OnDestroy: ++destroyCount_; break;
        }
        subShooterInstances.push_back(std::move(instance));
    }
    // One listener for all the objects: they are told in list order, as
    // one listener each would be, without a callable per object.
    SelfDestroyBullets* const hub = GetComponent<SelfDestroyBullets>();
    if (hub != nullptr && !subShooterInstances.empty()) {
        hub_ = Ref<SelfDestroyBullets>(hub);
        hub->OnSelfDestroy.AddListener(BulletEvent::Listener(this, &SubShooterController::OnHubSelfDestroy));
    }
    // Only the period and delay triggers need the frame step; the hooks and
    // notices reach a switched-off controller all the same.
    if (timedCount_ == 0) {
        SetEnabled(false);
    }
}

void SubShooterController::OnHubSelfDestroy()
{
    for (SubShooterInstances& instance : subShooterInstances) {
        GameObject* const object = instance.subShooterObject.Get();
        if (object == nullptr || instance.selfDestructGiven) {
            continue;
        }
        instance.selfDestructGiven = true;
        object->AddComponent<SelfDestruct>();
    }
}

void SubShooterController::Update()
{
    if (timedCount_ == 0) {
        return;
    }
    const float frameTime = Time::DeltaTime();
    const Vector3 bulletPos = transform().Position();
    // By index: a shot makes bullets, and nothing here may rely on references across it.
    for (std::size_t i = 0; i < subShooterInstances.size(); ++i) {
        SubShooterInstances& instance = subShooterInstances[i];
        if (instance.ShooterCondition != SubShooterEnum::Interval && instance.ShooterCondition != SubShooterEnum::Delay) {
            continue;
        }
        if (GameObject* const object = instance.subShooterObject.Get()) {
            object->transform().SetPosition(bulletPos);
        }
        instance.TimeCounter += frameTime;
        if (instance.ShooterCondition == SubShooterEnum::Interval) {
            if (instance.TimeCounter > instance.data.Interval) {
                instance.TimeCounter = 0.0f;
                TryShootAtPos(instance, bulletPos);
            }
        } else if (!instance.spent && instance.TimeCounter > instance.data.Delay) {
            instance.spent = true;
            TryShootAtPos(instance, bulletPos);
        }
    }
}

void SubShooterController::OnBulletMoveTo(float Dis, Vector3 Pos)
{
    if (distanceCount_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < subShooterInstances.size(); ++i) {
        SubShooterInstances& instance = subShooterInstances[i];
        if (instance.ShooterCondition != SubShooterEnum::DisInterval) {
            continue;
        }
        instance.DistanceCounter += Dis;
        // At most one shot per notice; the rest carries over to the next one.
        if (instance.DistanceCounter >= instance.data.DisInterval) {
            instance.DistanceCounter -= instance.data.DisInterval;
            TryShootAtPos(instance, Pos);
        }
    }
}

void SubShooterController::OnBulletDestroyAtPos(Vector3 Pos)
{
    if (destroyCount_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < subShooterInstances.size(); ++i) {
        if (subShooterInstances[i].ShooterCondition == SubShooterEnum::OnDestroy) {
            TryShootAtPos(subShooterInstances[i], Pos);
        }
    }
}

void SubShooterController::OnBeforeSendDmg(Character& character)
{
    if (hitCount_ == 0) {
        return;
    }
    const Vector3 at = character.transform().Position();
    for (std::size_t i = 0; i < subShooterInstances.size(); ++i) {
        if (subShooterInstances[i].ShooterCondition == SubShooterEnum::OnHit) {
            TryShootAtPos(subShooterInstances[i], at);
        }
    }
}

void SubShooterController::TryShootAtPos(SubShooterInstances& instance, Vector3 Pos)
{
    switch (instance.data.subShooterCondition) {
    case SubShooterCondition::Null: ShootAtPos(instance, Pos); break;
    case SubShooterCondition::EnemyExist:
        if (EnemyExists()) {
            ShootAtPos(instance, Pos);
        }
        break;
    default: break; // a condition this game does not know never holds
    }
}

void SubShooterController::ShootAtPos(SubShooterInstances& instance, Vector3 Pos)
{
    SimpleShooter* const sub = instance.simpleShooter.Get();
    if (sub == nullptr) {
        return;
    }
    sub->transform().SetPosition(Pos);
    sub->Init();
    Shooter* const subShooter = sub->shooter.get();
    if (subShooter == nullptr) {
        return;
    }
    // The same chain objects, so what changes the parent's damage later reaches later shots.
    if (shooter) {
        subShooter->DmgPropertyProcessor = shooter->DmgPropertyProcessor;
        subShooter->DmgUpgradeProcessor = shooter->DmgUpgradeProcessor;
    }
    if (!instance.multiplierAdded) {
        instance.multiplierAdded = true;
        // A copy of the record, owned by the chain entry: the sub-shooter's bullets may be made
        // after this bullet is gone. Pooled, as every sub-shooter bullet that fires adds one.
        auto multiplier =
            std::allocate_shared<SubShooterDmgMultiplier>(BlockAllocator<SubShooterDmgMultiplier>(), instance.data);
        subShooter->DmgSubShooterProcessor->AddProcessor(
            Processer<int>::Modifier(std::move(multiplier), &SubShooterDmgMultiplier::Process));
    }
    sub->Shoot();
}

void SubShooterController::OnDestroy()
{
    if (SelfDestroyBullets* const hub = hub_.Get()) {
        hub->OnSelfDestroy.RemoveListener(BulletEvent::Listener(this, &SubShooterController::OnHubSelfDestroy));
    }
    // The bullet ended without self-destructing (hit, wave end, no end
    // records): its sub-shooters go with it unless something they fired still runs.
    for (const SubShooterInstances& instance : subShooterInstances) {
        GameObject* const object = instance.subShooterObject.Get();
        if (object == nullptr || instance.selfDestructGiven || object->IsDestroyRequested()) {
            continue;
        }
        SimpleShooter* const sub = instance.simpleShooter.Get();
        if (sub != nullptr && sub->IsShooting()) {
            object->AddComponent<SubShooterLeftover>()->watched = Ref<SimpleShooter>(sub);
        } else {
            Destroy(object);
        }
    }
}

} // namespace game
