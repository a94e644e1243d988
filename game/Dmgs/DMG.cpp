#include "game/Dmgs/DMG.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Serialize.h"
#include "engine/core/ComponentCast.h"
#include "engine/time/Time.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Dmgs/IDamagable.h"
#include "game/Dmgs/IDamageGiver.h"

namespace game {

int DmgedCharacterTable::Find(const Ref<Character>& character) const
{
    if (character.Id() == 0) return -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used && slots_[i].character == character) return static_cast<int>(i);
    }
    return -1;
}

void DmgedCharacterTable::Add(const Ref<Character>& character, float time)
{
    if (const int existing = Find(character); existing >= 0) {
        slots_[static_cast<std::size_t>(existing)].time = time;
        return;
    }
    Slot entry{character, time, true};
    if (!freeSlots_.empty()) {
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[static_cast<std::size_t>(slot)] = std::move(entry);
    } else {
        slots_.push_back(std::move(entry));
    }
    ++count_;
    if (owner_ != nullptr) owner_->WakeRelease();
}

void DmgedCharacterTable::RemoveSlot(int slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size() || !slots_[static_cast<std::size_t>(slot)].used) return;
    slots_[static_cast<std::size_t>(slot)] = Slot{};
    freeSlots_.push_back(slot);
    --count_;
}

void DmgedCharacterTable::Clear()
{
    slots_.clear();
    freeSlots_.clear();
    count_ = 0;
}

namespace {

// Calls `call` on every component of `object` implementing I, in component
// order. Only the components there when the call starts are visited (a hook
// may add components); nothing is allocated.
template <class I, class Call>
void ForEachComponent(const GameObject& object, Call&& call)
{
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
        if (I* const found = ComponentAs<I>(object.Components()[i])) call(*found);
    }
}

} // namespace

void DMG::TryDmgTarget(GameObject& obj, const std::function<void()>& DmgSuccess)
{
    Character* const toCharacter = HittableCharacter(obj);
    if (toCharacter == nullptr) return;
    if (DmgSuccess) DmgSuccess();
    // Held by Ref: the reactions may destroy the target, which stays readable until the frame ends.
    const Ref<Character> target(toCharacter);
    OnThisSendDmg(*toCharacter);
    OnDmgReachTarget(*toCharacter);
    if (Character* const still = target.Get()) dmgFeedback.PlayFeedback(still->transform().Position());
}

Character* DMG::HittableCharacter(GameObject& obj)
{
    // In this order, each as cheap as it can be: the age, one lookup for the team, one table lookup.
    if (!ValidateDmgDuration()) return nullptr;
    Character* const character = obj.GetComponent<Character>();
    if (character == nullptr || character->Team != TargetTeam) return nullptr;
    if (DmgedCharacter.Contains(Ref<Character>(character))) return nullptr;
    return character;
}

bool DMG::ValidateDmgable(GameObject& obj) { return HittableCharacter(obj) != nullptr; }

bool DMG::ValidateTarget(GameObject& obj)
{
    const Character* const character = obj.GetComponent<Character>();
    return character != nullptr && character->Team == TargetTeam;
}

bool DMG::ValidateCD(GameObject& obj)
{
    Character* const character = obj.GetComponent<Character>();
    return character != nullptr && !DmgedCharacter.Contains(Ref<Character>(character));
}

bool DMG::ValidateDmgDuration()
{
    // StartTime is only fixed on the first frame; until then the carrier is new.
    if (!HasStarted()) return true;
    return Time::TimeSinceStart() - StartTime < DmgDuration;
}

void DMG::OnThisSendDmg(Character& toCharacter)
{
    ForEachComponent<IBeforeSendDmg>(gameObject(), [&](IBeforeSendDmg& hook) { hook.OnBeforeSendDmg(toCharacter); });
    ForEachComponent<IDamageGiver>(gameObject(), [&](IDamageGiver& hook) { hook.OnGiveDamage(toCharacter); });
}

void DMG::OnDmgReachTarget(Character& toCharacter)
{
    const Ref<Character> target(&toCharacter);
    bool received = false;
    ForEachComponent<IDamagable>(toCharacter.gameObject(), [&](IDamagable& receiver) {
        receiver.OnReceiveDmgObj(*this);
        received = true;
    });
    // A target without a damage receiver is never recorded, so each contact repeats the reactions.
    if (received) DmgedCharacter.Add(target, Time::TimeSinceStart());
}

void DMG::DmgCharacter(Character& character)
{
    OnThisSendDmg(character);
    OnDmgReachTarget(character);
}

void DMG::FlushDmgedCharacter()
{
    if (DmgedCharacter.Count() == 0) return;
    const float now = Time::TimeSinceStart();
    int due = -1;
    const std::vector<DmgedCharacterTable::Slot>& slots = DmgedCharacter.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used && now - slots[i].time > DmgInterval) due = static_cast<int>(i);
    }
    // One release a frame, after the walk: several due targets leave one per frame, last slot first.
    DmgedCharacter.RemoveSlot(due);
}

void DMG::Start()
{
    StartTime = Time::TimeSinceStart();
    DmgedCharacter.SetOwner(this);
    SetUpdateResting(DmgedCharacter.Count() == 0);
}

void DMG::Update()
{
    FlushDmgedCharacter();
    SetUpdateResting(DmgedCharacter.Count() == 0);
}

void DMG::OnTriggerStay(GameObject& other) { TryDmgTarget(other); }

void DMG::OnCollisionEnter(GameObject& other) { TryDmgTarget(other); }

} // namespace game

REGISTER_COMPONENT(game::DMG);
