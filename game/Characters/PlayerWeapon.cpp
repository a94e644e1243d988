/*
 * Keeps three shared weapon slots and drives whatever they hold. InitWeapon fills them from
 * WeaponConfigs by Type, while AddWeapon places a weapon by free slot and ties its damage to the
 * player's attributes. Each Update first lets the weapons fire, when AutoAttack is set, and then
 * ticks their shooters. Events for a finished equip and for the next wave are passed on to the
 * shooters while the component is enabled. Init has to run before AddWeapon, since it finds the
 * attributes the damage bonus needs.
 */
#include "game/Characters/PlayerWeapon.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Managers/LevelUtils.h"
#include "game/Shooters/Shooter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"

namespace game {

REGISTER_COMPONENT(PlayerWeapon);

PlayerWeapon::PlayerWeapon() = default;

PlayerWeapon::PlayerWeapon(const PlayerWeapon& other)
    : Behaviour(other)
    , IShooterOwner(other)
    , WeaponConfigs(other.WeaponConfigs)
    , AutoAttack(other.AutoAttack)
    , BulletSpawnPos(other.BulletSpawnPos)
    , ShootVFX(other.ShootVFX)
{
}

PlayerWeapon::~PlayerWeapon() = default;

void PlayerWeapon::Init()
{
    if (!BulletSpawnPos) {
        Log::Error("PlayerWeapon on \"{}\": no BulletSpawnPos; bullets start at the player", gameObject().name);
    }
    InitWeapon();
}

void PlayerWeapon::InitWeapon()
{
    attr = GetComponent<PlayerAttributes>();
    // Emptied first, so a weapon whose asset was removed or is skipped below leaves its slot null.
    // Weapons that came in through AddWeapon are dropped here too, as they are not in
    // WeaponConfigs.
    weapons = {};
    for (const AssetRef<WeaponConfig>& entry : WeaponConfigs) {
        const WeaponConfig* const config = entry.Get();
        if (config == nullptr) {
            Log::Error("PlayerWeapon on \"{}\": a starting weapon names no weapon asset; it is skipped",
                       gameObject().name);
            continue;
        }
        // Type is used as an array index below, so -1 or 3 must be turned away before the cast to
        // an unsigned size.
        if (config->Type < 0 || config->Type >= static_cast<int>(weapons.size())) {
            Log::Error("PlayerWeapon on \"{}\": weapon \"{}\" has Type {}, not a slot (0 to 2); it is skipped",
                       gameObject().name, config->name, config->Type);
            continue;
        }
        // The starting weapons do not take the attack bonus; only AddWeapon gives it.
        weapons[static_cast<std::size_t>(config->Type)] = config->CreateWeapon();
    }
}

void PlayerWeapon::AddWeapon(std::shared_ptr<Weapon> weapon)
{
    if (!weapon) {
        Log::Error("PlayerWeapon on \"{}\": asked to add no weapon", gameObject().name);
        return;
    }
    std::size_t slot = 0;
    // Walks down from slot 2; the test comes before the decrement, so the unsigned index ends at 0
    // without wrapping. With only slot 2 filled, slot 1 is taken; with all filled, slot stays 0
    // and that weapon is replaced.
    for (std::size_t i = weapons.size(); i-- > 0;) {
        if (!weapons[i]) {
            slot = i;
            break;
        }
    }
    weapons[slot] = weapon;
    if (PlayerAttributes* const attributes = attr.Get(); attributes != nullptr && weapon->_shooter) {
        // Its damage grows by the attack value current when each bullet is
        // built. The shooter's chains may outlive the player (bullets of its
        // sub-shooters), so the function asks whether the attributes still exist.
        const Ref<PlayerAttributes> source(attributes);
        weapon->_shooter->DmgPropertyProcessor->AddProcessor(Processer<int>::Modifier([source](int value) {
            PlayerAttributes* const a = source.Get();
            return a != nullptr ? a->AddDmg(value) : value;
        }));
    } else if (attributes == nullptr) {
        Log::Error("PlayerWeapon on \"{}\": no PlayerAttributes found; the added weapon takes no attack bonus",
                   gameObject().name);
    }
    // Raised last, so listeners find the weapon in its slot with any attack bonus already
    // attached.
    EventManager::TriggerEvent(EventNames::ChangeWeapon);
}

void PlayerWeapon::AddWeaponFromConfig(const WeaponConfig& weaponConfig)
{
    std::shared_ptr<Weapon> weapon = weaponConfig.CreateWeapon();
    if (!weapon) return;
    // The owner is set before the weapon enters a slot, so it is in place when "ChangeWeapon" is
    // raised.
    if (weapon->_shooter) weapon->_shooter->iShooterOwner = this;
    AddWeapon(std::move(weapon));
}

void PlayerWeapon::IsolateWeapon(const WeaponConfig& weaponConfig)
{
    // The starting list is cleared as well as the slots; otherwise a later InitWeapon would bring
    // the old weapons back. With every slot empty, the new weapon lands in slot 2 whatever its
    // Type.
    WeaponConfigs.clear();
    weapons = {};
    AddWeaponFromConfig(weaponConfig);
}

void PlayerWeapon::RemoveWeapon(const WeaponConfig& config)
{
    // Matches by the asset's address and erases the first match only, so an asset listed twice
    // keeps one entry. The slots are rebuilt even when nothing matched.
    const auto it = std::find_if(WeaponConfigs.begin(), WeaponConfigs.end(),
                                 [&config](const AssetRef<WeaponConfig>& entry) { return entry.Get() == &config; });
    if (it != WeaponConfigs.end()) WeaponConfigs.erase(it);
    InitWeapon();
}

int PlayerWeapon::GetWeaponCount() const
{
    return static_cast<int>(std::count_if(weapons.begin(), weapons.end(), [](const auto& w) { return w != nullptr; }));
}

std::shared_ptr<Weapon> PlayerWeapon::GetWeaponOfType(int type) const
{
    if (type < 0 || type >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(type)];
}

Transform* PlayerWeapon::FindNearsetTarget() const { return LevelUtils::FindNearestEnemy(transform().Position()); }

void PlayerWeapon::Attack()
{
    bool fired = false;
    // A copy of the slots: a shot's first step runs inside TryAttack and may
    // change what the slots hold.
    const std::array<std::shared_ptr<Weapon>, 3> slots = weapons;
    for (const std::shared_ptr<Weapon>& weapon : slots) {
        // TryAttack runs for every filled slot, even after one has fired; the flag only merges the
        // results into a single muzzle effect.
        if (weapon && weapon->TryAttack()) fired = true;
    }
    if (fired && ShootVFX) {
        const Vector3 position = GetSpawnPoint() + Vector3{0.0f, 0.0f, -2.0f};
        Instantiate(*ShootVFX, position, Quaternion::Identity());
    }
}

void PlayerWeapon::OnFinishEquipWeapon()
{
    // The copy shares ownership, so each weapon stays alive through the loop even if a shooter's
    // reaction replaces it in its slot.
    const std::array<std::shared_ptr<Weapon>, 3> slots = weapons;
    for (const std::shared_ptr<Weapon>& weapon : slots) {
        if (weapon && weapon->_shooter) weapon->_shooter->OnFinishEquipWeapon();
    }
}

void PlayerWeapon::OnEnterNextWave()
{
    const std::array<std::shared_ptr<Weapon>, 3> slots = weapons;
    for (const std::shared_ptr<Weapon>& weapon : slots) {
        if (weapon && weapon->_shooter) weapon->_shooter->OnEnterNextWave();
    }
}

Vector3 PlayerWeapon::GetSpawnPoint()
{
    // Resolved on each call, so the start point falls back to the player's own position whenever
    // the spawn transform is unset or gone.
    const Transform* const spawn = BulletSpawnPos.Get();
    return spawn != nullptr ? spawn->Position() : transform().Position();
}

void PlayerWeapon::Shoot() { Attack(); }

Behaviour* PlayerWeapon::ShootOwner() { return this; }

void PlayerWeapon::OnEnable()
{
    EventManager::StartListening(EventNames::FinishEquip, EventManager::Listener(this, &PlayerWeapon::OnFinishEquipWeapon));
    EventManager::StartListening(EventNames::EnterNextWave, EventManager::Listener(this, &PlayerWeapon::OnEnterNextWave));
}

void PlayerWeapon::OnDisable()
{
    // Names the same object and method pairs as OnEnable; the two lists must be kept in step.
    EventManager::StopListening(EventNames::FinishEquip, EventManager::Listener(this, &PlayerWeapon::OnFinishEquipWeapon));
    EventManager::StopListening(EventNames::EnterNextWave, EventManager::Listener(this, &PlayerWeapon::OnEnterNextWave));
}

void PlayerWeapon::Update()
{
    if (AutoAttack) Attack();
    // Copied after Attack, so a weapon placed in a slot by a shot is already ticked in this frame.
    const std::array<std::shared_ptr<Weapon>, 3> slots = weapons;
    for (const std::shared_ptr<Weapon>& weapon : slots) {
        if (weapon && weapon->_shooter) weapon->_shooter->Tick();
    }
}

} // namespace game
