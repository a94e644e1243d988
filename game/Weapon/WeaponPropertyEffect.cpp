/*
 * Hooks a rolled property into the chains that compute a shooter's and a weapon's numbers.
 * Construction registers one member function according to the kind, and that function reads the
 * shared record on each call, so a later change to the value takes effect without registering
 * again. The modifiers are bound to this object's address, so RemoveProperty has to run before the
 * effect is destroyed.
 */
#include "game/Weapon/WeaponPropertyEffect.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "game/Shooters/Shooter.h"
#include "game/Weapon/Weapon.h"

namespace game {

namespace {

using Type = WeaponProperty::PropertyType;

} // namespace

WeaponPropertyEffect::WeaponPropertyEffect(Weapon* weapon, std::shared_ptr<WeaponProperty> Property,
                                           std::shared_ptr<Shooter> shooter)
    : property(std::move(Property))
    , _shooter(std::move(shooter))
    , _weapon(weapon)
{
    InitProperty();
}

void WeaponPropertyEffect::InitProperty()
{
    // An effect missing its record, shooter or weapon registers nothing, so the Process methods
    // may use property unchecked when the chains call them.
    if (!property || !_shooter || _weapon == nullptr) return;
    switch (property->type) {
    case Type::AddBulletCount:
        _shooter->BulletCountPropertyProcessor->AddProcessor(
            Processer<int>::Modifier(this, &WeaponPropertyEffect::ProcessBulletCount));
        break;
    case Type::AttackSpeed:
        _weapon->CDProcessor.AddProcessor(Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessCD));
        break;
    case Type::HitRecover:
        _shooter->HitRecoverRateProcessor->AddProcessor(
            Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessHitRecover));
        break;
    case Type::AttackUp:
        _shooter->DmgPropertyProcessor->AddProcessor(
            Processer<int>::Modifier(this, &WeaponPropertyEffect::ProcessDmgValue));
        break;
    case Type::AddBulletSpeed:
        _shooter->BulletSpeedProcessor->AddProcessor(
            Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessBulletSpeedValue));
        break;
    case Type::Null: break;
    }
}

void WeaponPropertyEffect::RemoveProperty()
{
    // The kind is not consulted: every chain is asked, so removal does not depend on the shared
    // record still having the kind it was registered with.
    if (!_shooter || _weapon == nullptr) return;
    _shooter->BulletCountPropertyProcessor->RemoveProcessor(
        Processer<int>::Modifier(this, &WeaponPropertyEffect::ProcessBulletCount));
    _weapon->CDProcessor.RemoveProcessor(Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessCD));
    _shooter->HitRecoverRateProcessor->RemoveProcessor(
        Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessHitRecover));
    _shooter->DmgPropertyProcessor->RemoveProcessor(
        Processer<int>::Modifier(this, &WeaponPropertyEffect::ProcessDmgValue));
    _shooter->BulletSpeedProcessor->RemoveProcessor(
        Processer<float>::Modifier(this, &WeaponPropertyEffect::ProcessBulletSpeedValue));
}

int WeaponPropertyEffect::ProcessBulletCount(int DefaultCount) { return DefaultCount + property->AddBulletCount; }

// Takes a share off the incoming value: with AttackCDSub 0.25, 2 seconds become 1.5.
float WeaponPropertyEffect::ProcessCD(float CD) { return CD * (1.0f - property->AttackCDSub); }

float WeaponPropertyEffect::ProcessHitRecover(float HitRecover) { return HitRecover + property->HitRecovertMultiplier; }

int WeaponPropertyEffect::ProcessDmgValue(int DmgValue)
{
    // A bonus of 0.25 turns 10 into 12.5 and so 12, but 14 into 17.5 and so 18.
    return Mathf::RoundHalfEven((1.0f + property->AttackUpMultiplier) * static_cast<float>(DmgValue));
}

float WeaponPropertyEffect::ProcessBulletSpeedValue(float value) { return value + property->BulletSpeed; }

} // namespace game
