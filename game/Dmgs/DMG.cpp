#include "game/Dmgs/DMG.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Serialize.h"
#include "engine/time/Time.h"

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

// The checks, the hand-over and the release are filled in with the hit
// pipeline; until then every contact is refused and nothing is released.

void DMG::TryDmgTarget(GameObject& obj, const std::function<void()>& DmgSuccess)
{
    if (!ValidateDmgable(obj)) return;
    if (DmgSuccess) DmgSuccess();
    Character* const toCharacter = obj.GetComponent<Character>();
    if (toCharacter == nullptr) return;
    OnThisSendDmg(*toCharacter);
    OnDmgReachTarget(*toCharacter);
    dmgFeedback.PlayFeedback(toCharacter->transform().Position());
}

bool DMG::ValidateDmgable(GameObject& obj) { return ValidateDmgDuration() && ValidateTarget(obj) && ValidateCD(obj); }

bool DMG::ValidateTarget(GameObject& obj) { return false; }

bool DMG::ValidateCD(GameObject& obj) { return false; }

bool DMG::ValidateDmgDuration() { return false; }

void DMG::OnThisSendDmg(Character& toCharacter) {}

void DMG::OnDmgReachTarget(Character& toCharacter) {}

void DMG::DmgCharacter(Character& character)
{
    OnThisSendDmg(character);
    OnDmgReachTarget(character);
}

void DMG::FlushDmgedCharacter() {}

void DMG::Start() { StartTime = Time::TimeSinceStart(); }

void DMG::Update() { FlushDmgedCharacter(); }

void DMG::OnTriggerStay(GameObject& other) { TryDmgTarget(other); }

void DMG::OnCollisionEnter(GameObject& other) { TryDmgTarget(other); }

} // namespace game

REGISTER_COMPONENT(game::DMG);
