#pragma once

// The damage carrier on everything that hurts a fighter: a bullet, a laser
// beam, an explosion, a trap's shot. It decides whether a contact becomes a
// hit (the carrier's age, the target's team, a per-target cool-down), runs the
// sender-side reactions on its own object (IBeforeSendDmg, then IDamageGiver),
// hands itself to the target's IDamagable, records the target and plays the
// hit feedback. Bullet assembly overwrites DmgValue, HitRecoverRate and
// property with the firing shooter's values.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Buffs/BuffObj.h"
#include "game/Characters/Character.h"
#include "game/Common.h"
#include "game/Utils/Feedback.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

// Targets in cool-down with the game-clock time of their hit, at most one entry
// per target. Entries sit in slots: a new entry takes the most recently freed
// slot, else a new one at the end, and walks visit the slots in order; that
// order decides which entry the per-frame release takes.
class DMG;

class DmgedCharacterTable {
public:
    struct Slot {
        Ref<Character> character;
        float time = 0.0f;
        bool used = false;
    };

    DmgedCharacterTable() = default;
    // A copied carrier has hit nobody yet.
    DmgedCharacterTable(const DmgedCharacterTable&) {}
    DmgedCharacterTable& operator=(const DmgedCharacterTable&)
    {
        Clear();
        return *this;
    }

    // The carrier whose per-frame release rests while the table is empty; a
    // new entry wakes it. Set by the carrier itself.
    void SetOwner(DMG* owner) { owner_ = owner; }

    // Index of the character's slot, or -1. Keyed by object id, so a target
    // that is gone can still be found (and released).
    int Find(const Ref<Character>& character) const;
    bool Contains(const Ref<Character>& character) const { return Find(character) >= 0; }
    // Records the target (a target already recorded keeps its slot and gets the new time).
    void Add(const Ref<Character>& character, float time);
    void RemoveSlot(int slot);
    void Clear();

    int Count() const { return count_; }
    // Every slot, used or free, in slot order.
    const std::vector<Slot>& Slots() const { return slots_; }

private:
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_; // most recently freed last
    int count_ = 0;
    DMG* owner_ = nullptr; // not copied: a copied table belongs to the copy's carrier
};

class DMG : public Behaviour {
    ENGINE_COMPONENT(DMG)
public:
    // The only team this carrier can hurt.
    Character::CharacterTeam TargetTeam = Character::CharacterTeam::Player;
    // Played at the target on each delivered hit.
    Feedback dmgFeedback;
    int DmgValue = 0;
    // Per-target cool-down; with the default a target is hit at most once.
    float DmgInterval = std::numeric_limits<float>::infinity();
    // How long after its first frame the carrier can hit at all.
    float DmgDuration = std::numeric_limits<float>::infinity();
    // Knock-back asked of an enemy target; read by the enemy's hit reaction.
    bool HasKnockback = true;
    float KnockBackTime = 0.2f;
    float KnockBackForce = 1.0f;
    // The firing shooter's record (the same object for every bullet of that shooter).
    std::shared_ptr<WeaponProperty> property;
    Ref<Character> Owner;
    // Life-steal share of this carrier's hits.
    float HitRecoverRate = 0.0f;
    // The status effect started on the target with each delivered hit; may be empty.
    AssetRef<BuffObj> buff;
    DmgedCharacterTable DmgedCharacter;
    // Game-clock time of the carrier's first frame; 0 until then.
    float StartTime = 0.0f;

    // The hit entry: checks, then the sender side, the receiver side, the record
    // and the feedback. DmgSuccess runs once the checks pass. A refused contact
    // changes nothing and costs the age test, one component lookup and one
    // table lookup.
    void TryDmgTarget(GameObject& obj, const std::function<void()>& DmgSuccess = {});
    // Age, team, cool-down, in that order; the first that fails refuses the contact.
    bool ValidateDmgable(GameObject& obj);
    bool ValidateTarget(GameObject& obj);
    bool ValidateCD(GameObject& obj);
    // True while the carrier's age is below DmgDuration; a carrier that has not
    // had its first frame yet counts as new.
    bool ValidateDmgDuration();
    // Every IBeforeSendDmg, then every IDamageGiver of this object, in component order.
    void OnThisSendDmg(Character& toCharacter);
    // Every IDamagable on the target's object receives this carrier; the target
    // is recorded then, unless it has no damage receiver at all.
    void OnDmgReachTarget(Character& toCharacter);
    // OnThisSendDmg then OnDmgReachTarget, without checks.
    void DmgCharacter(Character& character);
    // Releases at most one target whose cool-down has passed, the last due in slot order.
    void FlushDmgedCharacter();

    // Designer settings. DmgedCharacter and StartTime are run-time state.
    template <class V>
    void Fields(V& v)
    {
        v("TargetTeam", TargetTeam);
        v("dmgFeedback", dmgFeedback);
        v("DmgValue", DmgValue);
        v("DmgInterval", DmgInterval, Above(0));
        v("DmgDuration", DmgDuration, Above(0));
        v("HasKnockback", HasKnockback);
        v("KnockBackTime", KnockBackTime, Above(0));
        v("KnockBackForce", KnockBackForce);
        v("property", property);
        v("Owner", Owner);
        v("HitRecoverRate", HitRecoverRate);
        v("buff", buff);
    }

protected:
    void Start() override;
    // The per-frame release.
    void Update() override;
    // Contacts: each physics step of a trigger overlap, and the first step of a collision.
    void OnTriggerStay(GameObject& other) override;
    void OnCollisionEnter(GameObject& other) override;

private:
    friend class DmgedCharacterTable;

    // The Character on obj when the three checks pass, else null.
    Character* HittableCharacter(GameObject& obj);
    // Most carriers never hold a target in cool-down: their per-frame release
    // rests until the table has an entry.
    void WakeRelease() { SetUpdateResting(false); }
};

} // namespace game
