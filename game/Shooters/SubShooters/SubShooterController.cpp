#include "game/Shooters/SubShooters/SubShooterController.h"

#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Utils/SelfDestruct.h"

namespace game {

REGISTER_COMPONENT(SubShooterController);

void SubShooterController::InitSubShooter()
{
    if (!shooter) {
        return;
    }
    const ShooterConfig* const config = shooter->_shooterConfig.Get();
    if (config == nullptr) {
        return;
    }
    SelfDestroyBullets* const hub = GetComponent<SelfDestroyBullets>();
    for (const SubShooterData& configured : config->SubShooterDatas) {
        SubShooterData data = shooter->subShooterData->ProcessData(configured);
        if (!data.SubShooter) {
            continue;
        }
        GameObject* const object = GameObject::Create("SubShooter");
        if (object == nullptr) {
            continue;
        }
        SubShooterInstances instance;
        instance.ShooterCondition = data.subShooterEnum;
        instance.subShooterObject = Ref<GameObject>(object);
        instance.TimeCounter =
            data.subShooterEnum == SubShooterEnum::Interval ? std::numeric_limits<float>::infinity() : 0.0f;
        instance.DistanceCounter = 0.0f;
        instance.data = std::move(data);
        if (hub != nullptr) {
            const Ref<GameObject> leftBehind = instance.subShooterObject;
            hub->OnSelfDestroy.AddListener(BulletEvent::Listener([leftBehind] {
                if (GameObject* const go = leftBehind.Get()) {
                    go->AddComponent<SelfDestruct>();
                }
            }));
        }
        subShooterInstances.push_back(std::move(instance));
    }
}

void SubShooterController::OnBulletDestroyAtPos(Vector3 Pos) {}

void SubShooterController::OnBulletMoveTo(float Dis, Vector3 Pos) {}

void SubShooterController::OnBeforeSendDmg(Character& character) {}

} // namespace game
