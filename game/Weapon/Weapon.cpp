#include "game/Weapon/Weapon.h"

#include <algorithm>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Weapon/CPropertyEffect.h"
#include "game/Weapon/WeaponConfig.h"
#include "game/Weapon/WeaponPropertyEffect.h"

namespace game {

namespace {

// The current player's shooter owner (its PlayerWeapon), or null.
IShooterOwner* CurrentPlayerShooterOwner()
{
    const LevelManager* const level = LevelManager::Instance();
    Character* const player = level != nullptr ? level->CurrentPlayer.Get() : nullptr;
    return player != nullptr ? player->gameObject().GetComponent<IShooterOwner>() : nullptr;
}

} // namespace

Weapon::Weapon(std::shared_ptr<const WeaponConfig> config)
    : _config(std::move(config))
{
    // This return must stay ahead of the rest: InitConditionalProperties reads _config without a
    // check.
    if (!_config) {
        Log::Error("Weapon: made without a weapon asset; it will not fire");
        return;
    }
    const ShooterConfigBase* const shooterConfig = _config->shooter.Get();
    if (shooterConfig == nullptr) {
        Log::Error("Weapon \"{}\": the asset names no shooter configuration; the weapon will not fire", _config->name);
    } else {
        _shooter = shooterConfig->InitializeShooter();
    }
    // Tests the result rather than the configuration, so a null from InitializeShooter is covered
    // too.
    if (_shooter) {
        IShooterOwner* const owner = CurrentPlayerShooterOwner();
        if (owner == nullptr) {
            Log::Error("Weapon \"{}\": made while the level has no player; its shots have no owner", _config->name);
        }
        _shooter->iShooterOwner = owner;
    }
    // Comes after the shooter is set up, so each state's Init sees a weapon whose _shooter and
    // owner are already assigned.
    InitConditionalProperties();
    UpdatePropertyEffect();
}

Weapon::~Weapon()
{
    // The shooter's chains can outlive the weapon (a running burst, bullets'
    // sub-shooters): nothing of the weapon's effects may stay on them.
    Ceffects.clear();
    RemoveAllProperyEffects();
}

bool Weapon::TryAttack()
{
    // Folded anew at every attempt, so a chain change applies to the time
    // already waited since the last shot.
    const float cd = GetCD();
    // The comparison is strict: with a cool-down of 0.5 and a last shot at 2.0, an attempt at 2.5
    // is refused and one at 2.51 passes.
    if (!(Time::TimeSinceStart() - LastAttackTime > cd)) return false;
    if (!_shooter) return false;
    const LevelManager* const level = LevelManager::Instance();
    // Leaving here keeps LastAttackTime as it was, so a weapon that has waited out its cool-down
    // can fire at the first attempt after an enemy registers.
    if (level == nullptr || level->CurrentEnemies.empty()) return false;
    _shooter->shooterAttack();
    LastAttackTime = Time::TimeSinceStart();
    return true;
}

float Weapon::GetCD() const
{
    // Without a configuration the chain still gets a base value, 1 second.
    const float interval = _config ? _config->AttackInterval : 1.0f;
    return CDProcessor.ProcessData(interval);
}

bool Weapon::Upgradable() const { return Lv.Value() < MaxLv; }

void Weapon::Upgrade()
{
    // The top level is the end: further upgrades add nothing (the card and
    // the panels do not ask Upgradable() first).
    if (!Upgradable()) return;
    // The level rises before the checks below, so it counts up even when there is no shooter or no
    // row to apply.
    Lv = Lv.Value() + 1;
    const int n = Lv.Value();
    if (!_config || !_shooter) return;
    const std::vector<WeaponUpgradeDatas>& rows = _config->upgradeDatas;
    // Level n uses row n - 1: going from 0 to 1 reads rows[0]. With five rows, levels 6 and 7 add
    // no damage function.
    if (n - 1 >= static_cast<int>(rows.size())) return;
    // The row travels with the function: the shooter's chains can outlive
    // this weapon (running bursts and sub-shooters share them).
    const WeaponUpgradeDatas row = rows[static_cast<std::size_t>(n - 1)];
    // Each upgrade adds a function and replaces none: a weapon raised from 0 to 3 with enough rows
    // has added those of rows 0, 1 and 2.
    _shooter->DmgUpgradeProcessor->AddProcessor(Processer<int>::Modifier([row](int value) { return row.AddDmgValue(value); }));
}

void Weapon::AddRandomProperty()
{
    auto property = std::make_shared<WeaponProperty>();
    property->GetRandomProperty();
    _properties.push_back(std::move(property));
    UpdatePropertyEffect();
}

void Weapon::RandAllProperty()
{
    for (const std::shared_ptr<WeaponProperty>& property : _properties) property->GetRandomProperty();
    // Each step may follow the one before: none -> one in half the re-rolls,
    // then a quarter of those gain a second, a tenth of those a third.
    if (_properties.empty() && Random::Value() <= 0.5f) AddRandomProperty();
    if (_properties.size() == 1 && Random::Value() <= 0.25f) AddRandomProperty();
    if (_properties.size() == 2 && Random::Value() <= 0.1f) AddRandomProperty();
    UpdatePropertyEffect();
}

void Weapon::UpdatePropertyEffect()
{
    // The old effects come off first; otherwise the modifiers of properties that stay would be
    // applied twice. A null from MakeEffect is still pushed, which keeps each effect at its
    // property's index.
    RemoveAllProperyEffects();
    for (const std::shared_ptr<WeaponProperty>& property : _properties) effects.push_back(MakeEffect(property));
}

void Weapon::RemoveAllProperyEffects()
{
    for (const std::shared_ptr<WeaponPropertyEffect>& effect : effects) {
        if (effect) effect->RemoveProperty();
    }
    effects.clear();
}

void Weapon::RemoveAllProperty()
{
    // With the list already empty, the refresh only takes the old effects off and builds none.
    _properties.clear();
    UpdatePropertyEffect();
}

void Weapon::IsolateProperty(std::shared_ptr<WeaponProperty> property)
{
    // The parameter is a shared pointer held by value, so a property taken from this weapon's own
    // list survives the clearing. A null one leaves the weapon with no properties.
    RemoveAllProperty();
    if (property) _properties.push_back(std::move(property));
    UpdatePropertyEffect();
}

void Weapon::RemoveProperty(const std::shared_ptr<WeaponProperty>& property)
{
    // effects mirrors _properties, so the property's effect sits at its index.
    const auto it = std::find(_properties.begin(), _properties.end(), property);
    if (it == _properties.end()) return;
    const std::size_t index = static_cast<std::size_t>(it - _properties.begin());
    if (index < effects.size()) {
        if (effects[index]) effects[index]->RemoveProperty();
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(index));
    }
    _properties.erase(it);
}

std::shared_ptr<WeaponPropertyEffect> Weapon::MakeEffect(const std::shared_ptr<WeaponProperty>& property)
{
    // A weapon without a shooter never fires; its properties have no chains to join.
    if (!_shooter || !property) return nullptr;
    return std::make_shared<WeaponPropertyEffect>(this, property, _shooter);
}

void Weapon::InitConditionalProperties()
{
    for (const WeaponConditionalProperty& record : _config->conditionalProperties) {
        auto state = std::make_shared<CPropertyEffect>(record);
        Ceffects.push_back(state);
        state->Init(*this);
    }
}

} // namespace game
