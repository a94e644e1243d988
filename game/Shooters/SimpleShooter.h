#pragma once

// The shooter owner of everything that is not a player weapon: enemy attacks,
// behaviour-tree actions, death shots, traps, loot, pickups and the
// sub-shooters of bullets. It holds one shooter made from `weapon` and fires
// it on demand; every burst runs on this component, so removing its object
// ends the bursts still running.
//
//     SimpleShooter* gun = object->AddComponent<SimpleShooter>();
//     gun->weapon = config;   // before the first frame or the first Init()/Shoot()
//     gun->Shoot();           // the burst's first bullet exists when this returns

#include <memory>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/ShooterConfigBase.h"

namespace game {

class Shooter;

class SimpleShooter : public Behaviour, public IShooterOwner, public IProcessBullet {
    ENGINE_COMPONENT(SimpleShooter)
public:
    SimpleShooter() = default;
    // A copy takes the settings and makes a shooter of its own.
    SimpleShooter(const SimpleShooter& other);
    SimpleShooter& operator=(const SimpleShooter&) = delete;
    ~SimpleShooter() override;

    // Read by nothing; kept for the designers.
    int Index = 0;
    // The configuration to fire.
    AssetRef<ShooterConfigBase> weapon;
    // Made once by Init(); null when `weapon` was not set by then.
    std::shared_ptr<Shooter> shooter;
    // The object this shooter fires for: a sub-shooter's parent bullet.
    Ref<GameObject> Owner;
    bool IsInited = false;

    // Makes the shooter on the first call (and binds a BulletReplacer on this
    // object to its template chain); later calls do nothing. Without a
    // configuration it says so once and the component never fires.
    void Init();

    // IShooterOwner. Shoot() starts one burst; earlier bursts go on.
    Vector3 GetSpawnPoint() override;
    void Shoot() override;
    Behaviour* ShootOwner() override;
    // IProcessBullet: nothing to do for a plain shooter.
    void ProcessBullet(GameObject& Obj) override;

    // True while anything this shooter fired still holds it: a burst still
    // running, or a bullet of its own still in flight.
    bool IsShooting() const;

    template <class V>
    void Fields(V& v)
    {
        v("Index", Index);
        v("weapon", weapon);
        v("Owner", Owner);
    }

protected:
    void Start() override;
};

} // namespace game
