/*
 * Switches the modifiers of one conditional weapon property on and off as the game state changes.
 * Init subscribes to the player's attack and star count, the gold total, weapon changes and the
 * weapon's level; each notice leads to ValidateProperty, which tests the unlock level and then the
 * one condition the property names. Switch compares the outcome with Enabled and attaches or
 * detaches the modifiers only on a change. Those modifiers are this object's own Process and
 * colour functions, which the shooter's and weapon's processors hold, so the destructor must
 * detach them and end the subscriptions.
 */
#include "game/Weapon/CPropertyEffect.h"

#include <memory>

#include "game/Characters/Character.h"
#include "game/Characters/CharacterStars.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/Shooter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

namespace {

// Null when there is no level manager or no current player. The checks look the player up afresh
// each time instead of keeping the pointer.
GameObject* CurrentPlayerObject()
{
    const LevelManager* const level = LevelManager::Instance();
    return level != nullptr && level->PlayerExist() ? &level->CurrentPlayer->gameObject() : nullptr;
}

using Flag = PropertyEffectEnum;

} // namespace

// Keeps a pointer, not a copy, so the property must outlive this object. Nothing is attached
// before Init.
CPropertyEffect::CPropertyEffect(const WeaponConditionalProperty& property)
    : _property(&property)
{
}

// The subscriptions and modifiers refer to this object, so all must be gone before its memory is.
// The weapon is used through a plain pointer and must still exist here; the player's components
// are held through references that can come back null, and are then skipped.
CPropertyEffect::~CPropertyEffect()
{
    if (Enabled) RemoveEffect();
    Enabled = false;
    if (PlayerAttributes* const attributes = attributes_.Get()) attributes->Dmg.Unregister(attackToken_);
    if (CharacterStars* const stars = stars_.Get()) {
        stars->StarCountChanged.RemoveListener(StarCountNotice::Listener(this, &CPropertyEffect::OnStarCountChanged));
    }
    SharedData::Gold.Unregister(goldToken_);
    if (listensForWeapons_) {
        EventManager::StopListening(EventNames::ChangeWeapon, EventManager::Listener(this, &CPropertyEffect::ValidateProperty));
    }
    if (_weapon != nullptr) _weapon->Lv.Unregister(levelToken_);
}

// Meant to run once per object: a second call would overwrite the tokens the destructor needs to
// end the first set of subscriptions.
void CPropertyEffect::Init(Weapon& weapon)
{
    Enabled = false;
    if (GameObject* const player = CurrentPlayerObject()) {
        if (PlayerAttributes* const attributes = player->GetComponent<PlayerAttributes>()) {
            attributes_ = attributes;
            // The new value is ignored here and in the other registrations; validation reads the
            // current values itself, so every kind of notice can share one entry point.
            attackToken_ = attributes->Dmg.Register([this](int) { ValidateProperty(); });
        }
        if (CharacterStars* const stars = player->GetComponent<CharacterStars>()) {
            stars_ = stars;
            stars->StarCountChanged.AddListener(StarCountNotice::Listener(this, &CPropertyEffect::OnStarCountChanged));
        }
    }
    goldToken_ = SharedData::Gold.Register([this](int) { ValidateProperty(); });
    EventManager::StartListening(EventNames::ChangeWeapon, EventManager::Listener(this, &CPropertyEffect::ValidateProperty));
    listensForWeapons_ = true;
    // Set only after the subscriptions above: until then ValidateProperty returns at once, so an
    // early notice has no effect.
    _weapon = &weapon;
    levelToken_ = weapon.Lv.Register([this](int) { ValidateProperty(); });
    // The condition may already hold, for instance when enough gold was collected earlier, and no
    // notice would come for that.
    ValidateProperty();
}

void CPropertyEffect::OnStarCountChanged(int) { ValidateProperty(); }

// With UnlockLv 3, rising from level 2 to 3 starts testing the condition, and falling back to 2
// detaches the modifiers even if the condition still holds.
void CPropertyEffect::ValidateProperty()
{
    if (_weapon == nullptr) return;
    if (_weapon->Lv.Value() >= _property->UnlockLv) {
        ValidateAll();
    } else if (Enabled) {
        Enabled = false;
        RemoveEffect();
    }
}

// Each check returns unless the property names its condition, so at most one of them reaches
// Switch and their order does not matter.
void CPropertyEffect::ValidateAll()
{
    ValidateAttack();
    ValidateGoldCount();
    ValidateWeapon();
    ValidateStars();
    ValidateNull();
}

void CPropertyEffect::ValidateAttack()
{
    if (_property->propertyCondition != PropertyConditions::Attack) return;
    GameObject* const player = CurrentPlayerObject();
    // Without a player the state stays as it was, while a player lacking the attributes component
    // counts as having attack 0.
    if (player == nullptr) return;
    const PlayerAttributes* const attributes = player->GetComponent<PlayerAttributes>();
    ValidateAttack(attributes != nullptr ? attributes->Dmg.Value() : 0);
}

// Leaves the unlock level to ValidateProperty and compares only the given value; reaching the
// threshold exactly is enough.
void CPropertyEffect::ValidateAttack(int value)
{
    if (_property->propertyCondition != PropertyConditions::Attack) return;
    Switch(value >= _property->AttackCondition);
}

// Gold is shared data, so this check works without a player.
void CPropertyEffect::ValidateGoldCount()
{
    if (_property->propertyCondition != PropertyConditions::GoldCount) return;
    Switch(SharedData::Gold.Value() >= _property->GoldCountCondition);
}

void CPropertyEffect::ValidateWeapon()
{
    if (_property->propertyCondition != PropertyConditions::HoldWeapon) return;
    GameObject* const player = CurrentPlayerObject();
    if (player == nullptr) return;
    const PlayerWeapon* const holder = player->GetComponent<PlayerWeapon>();
    const WeaponConfig* const wanted = _property->HoldWeaponCondition.Get();
    bool holds = false;
    if (holder != nullptr && wanted != nullptr) {
        for (const std::shared_ptr<Weapon>& weapon : holder->weapons) {
            // Compares the configuration object itself, not its name. Empty slots are skipped, and
            // a property without a wanted weapon never holds.
            if (weapon && weapon->_config.get() == wanted) holds = true;
        }
    }
    Switch(holds);
}

void CPropertyEffect::ValidateStars()
{
    if (_property->propertyCondition != PropertyConditions::StarCount) return;
    GameObject* const player = CurrentPlayerObject();
    if (player == nullptr) return;
    const CharacterStars* const stars = player->GetComponent<CharacterStars>();
    // A player without the stars component counts as having 0 stars.
    Switch((stars != nullptr ? stars->StarCount() : 0) >= _property->StarCount);
}

// Stands for no condition: the unlock level alone decides.
void CPropertyEffect::ValidateNull()
{
    if (_property->propertyCondition != PropertyConditions::Null) return;
    Switch(true);
}

// Acts on changes only, so repeated notices do not attach the same modifiers twice. With a gold
// threshold of 100, going from 90 to 120 attaches them, 120 to 150 does nothing, and 150 to 80
// detaches them. Enabled is set first, so a notice raised during the change would already see the
// new state.
void CPropertyEffect::Switch(bool holds)
{
    if (holds && !Enabled) {
        Enabled = true;
        EnableEffect();
    } else if (!holds && Enabled) {
        Enabled = false;
        RemoveEffect();
    }
}

void CPropertyEffect::EnableEffect()
{
    if (_weapon == nullptr) return;
    // The flags are independent, so one property can combine several effects. A new flag needs its
    // AddProcessor here and a matching removal in RemoveEffect.
    const Flag effects = _property->Effects;
    if (Shooter* const shooter = _weapon->_shooter.get()) {
        if (HasFlag(effects, Flag::ReplaceBullet)) {
            shooter->BulletObjProcessor->AddProcessor(
                Processer<const GameObject*>::Modifier(this, &CPropertyEffect::ProcessBulletObj));
        }
        if (HasFlag(effects, Flag::BulletCount)) {
            shooter->BulletCountPropertyProcessor->AddProcessor(
                Processer<int>::Modifier(this, &CPropertyEffect::ProcessBulletCount));
        }
        if (HasFlag(effects, Flag::BulletColor)) {
            shooter->BulletColorProcessor->AddProcessor(Processer<Color>::Modifier(this, &CPropertyEffect::ReplaceBulletColor));
        }
        if (HasFlag(effects, Flag::ReplaceExp)) {
            shooter->ExpProcessor->AddProcessor(Processer<const GameObject*>::Modifier(this, &CPropertyEffect::ProcessExp));
        }
        if (HasFlag(effects, Flag::TrailColor)) {
            shooter->trailColorProcessor->AddProcessor(Processer<Color>::Modifier(this, &CPropertyEffect::TrailColorProcessor));
        }
        if (HasFlag(effects, Flag::BulletSize)) {
            shooter->BulletSizeProcessor->AddProcessor(Processer<Vector3>::Modifier(this, &CPropertyEffect::ProcessBulletSize));
        }
        if (HasFlag(effects, Flag::BulletDmg)) {
            shooter->DmgPropertyProcessor->AddProcessor(Processer<int>::Modifier(this, &CPropertyEffect::ProcessBulletDmg));
        }
        if (HasFlag(effects, Flag::SubShooter)) {
            shooter->subShooterData->AddProcessor(
                Processer<SubShooterData>::Modifier(this, &CPropertyEffect::ProcessSubShooters));
        }
        if (HasFlag(effects, Flag::BulletSpeed)) {
            shooter->BulletSpeedProcessor->AddProcessor(Processer<float>::Modifier(this, &CPropertyEffect::ProcessBulletSpeed));
        }
    }
    // Sits outside the shooter block because the cooldown belongs to the weapon, so it applies
    // even when there is no shooter.
    if (HasFlag(effects, Flag::AttackSpeed)) {
        _weapon->CDProcessor.AddProcessor(Processer<float>::Modifier(this, &CPropertyEffect::ProcessAttackInterval));
    }
}

// Does not look at the flags, so it also asks for the removal of modifiers that were not attached.
// Each one is rebuilt from the same object and method as in EnableEffect, which is what identifies
// it to the processor.
void CPropertyEffect::RemoveEffect()
{
    if (_weapon == nullptr) return;
    if (Shooter* const shooter = _weapon->_shooter.get()) {
        shooter->BulletObjProcessor->RemoveProcessor(
            Processer<const GameObject*>::Modifier(this, &CPropertyEffect::ProcessBulletObj));
        shooter->BulletCountPropertyProcessor->RemoveProcessor(
            Processer<int>::Modifier(this, &CPropertyEffect::ProcessBulletCount));
        shooter->BulletColorProcessor->RemoveProcessor(Processer<Color>::Modifier(this, &CPropertyEffect::ReplaceBulletColor));
        shooter->ExpProcessor->RemoveProcessor(Processer<const GameObject*>::Modifier(this, &CPropertyEffect::ProcessExp));
        shooter->trailColorProcessor->RemoveProcessor(
            Processer<Color>::Modifier(this, &CPropertyEffect::TrailColorProcessor));
        shooter->BulletSizeProcessor->RemoveProcessor(
            Processer<Vector3>::Modifier(this, &CPropertyEffect::ProcessBulletSize));
        shooter->DmgPropertyProcessor->RemoveProcessor(Processer<int>::Modifier(this, &CPropertyEffect::ProcessBulletDmg));
        shooter->subShooterData->RemoveProcessor(
            Processer<SubShooterData>::Modifier(this, &CPropertyEffect::ProcessSubShooters));
        shooter->BulletSpeedProcessor->RemoveProcessor(
            Processer<float>::Modifier(this, &CPropertyEffect::ProcessBulletSpeed));
    }
    _weapon->CDProcessor.RemoveProcessor(Processer<float>::Modifier(this, &CPropertyEffect::ProcessAttackInterval));
}

// Skips the level and condition tests and, unlike Switch, does not look at Enabled, so call it
// only while the effect is off. The next validation may switch it off again.
void CPropertyEffect::EnableProperty()
{
    Enabled = true;
    EnableEffect();
}

void CPropertyEffect::DisableProperty()
{
    Enabled = false;
    RemoveEffect();
}

std::string CPropertyEffect::GetDesc() const
{
    // Before Init there is no weapon and the level counts as 0.
    const int level = _weapon != nullptr ? _weapon->Lv.Value() : 0;
    // A locked property shows only its unlock level; the description and condition appear from
    // that level on, whether or not the condition is met at the moment.
    if (level < _property->UnlockLv) return "<sprite=0>" + std::to_string(_property->UnlockLv) + "级解锁";
    std::string condition;
    switch (_property->propertyCondition) {
    case PropertyConditions::Attack: condition = "(攻击到达" + std::to_string(_property->AttackCondition) + ")"; break;
    case PropertyConditions::HoldWeapon: {
        const WeaponConfig* const wanted = _property->HoldWeaponCondition.Get();
        condition = "(持有" + (wanted != nullptr ? wanted->name : std::string()) + "激活)";
        break;
    }
    case PropertyConditions::GoldCount: condition = "(持有" + std::to_string(_property->GoldCountCondition) + "金币激活)"; break;
    case PropertyConditions::StarCount: condition = "(持有" + std::to_string(_property->StarCount) + "星激活)"; break;
    // The condition text stays empty, but the size markup and line breaks around it are still
    // returned.
    case PropertyConditions::Null: break;
    }
    return "<color=\"white\">" + _property->Desc + "\n<size=24>" + condition + "\n</size></color>";
}

// Drops the incoming object, so the result does not depend on what earlier modifiers chose. The
// colour and ReplaceExp functions below work the same way.
const GameObject* CPropertyEffect::ProcessBulletObj(const GameObject*) { return _property->ReplaceBullet.Get(); }

Color CPropertyEffect::ReplaceBulletColor(Color) { return _property->BulletColor; }

Color CPropertyEffect::TrailColorProcessor(Color) { return _property->TrailColor; }

const GameObject* CPropertyEffect::ProcessExp(const GameObject*) { return _property->ReplaceExp.Get(); }

// Adds to the running count, so 3 bullets with a BulletCount of 2 become 5; a negative value
// lowers the count and no floor is applied here.
int CPropertyEffect::ProcessBulletCount(int count) { return count + _property->BulletCount; }

// BulletSize is a factor, not an addition: 1.5 turns (1, 1, 2) into (1.5, 1.5, 3), and 1 changes
// nothing.
Vector3 CPropertyEffect::ProcessBulletSize(Vector3 value)
{
    const float k = _property->BulletSize;
    return Vector3{value.x * k, value.y * k, value.z * k};
}

int CPropertyEffect::ProcessBulletDmg(int Dmg) { return Dmg + _property->BulletDmg; }

SubShooterData CPropertyEffect::ProcessSubShooters(SubShooterData data)
{
    // Only the sub-shooter with the configured ID is swapped; others pass through unchanged.
    if (data.ID != _property->SubShooterID) return data;
    // A new record: the trigger and its timings copied, the configuration
    // swapped, and the ID left at 0, so a later function looking for the same
    // ID does not find it.
    SubShooterData swapped;
    // Copied field by field, so a trigger or timing field added to SubShooterData must be added
    // here too, or the swapped record would lose its value.
    swapped.subShooterEnum = data.subShooterEnum;
    swapped.subShooterCondition = data.subShooterCondition;
    swapped.Interval = data.Interval;
    swapped.Delay = data.Delay;
    swapped.DisInterval = data.DisInterval;
    swapped.DmgMultiplier = data.DmgMultiplier;
    swapped.SubShooter = _property->SubShooter;
    return swapped;
}

// An addition in the speed's own unit, unlike the size factor.
float CPropertyEffect::ProcessBulletSpeed(float speed) { return speed + _property->BulletSpeed; }

// Converts a gain in rate into a shorter interval: an AddAttackSpeed of 0.25 gives 1 / 1.25 = 0.8,
// so an interval of 2 becomes 1.6, and 1.0 halves it. The value must stay above -1, where the
// divisor reaches zero.
float CPropertyEffect::ProcessAttackInterval(float value) { return (1.0f / (_property->AddAttackSpeed + 1.0f)) * value; }

const ShooterConfigBase* CPropertyEffect::ProcessSubShooter(const ShooterConfigBase*) { return _property->SubShooter.Get(); }

} // namespace game
