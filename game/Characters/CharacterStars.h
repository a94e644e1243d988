#pragma once

// The player's stars: a count from 0 to MaxStarCount that star pickups raise
// one at a time and every damage value the player takes lowers by one. The
// count is drawn as three icons that follow the player, whose kinds encode
// three tiers of three stars (plain, blue, purple), with a particle effect
// while the count is full. Each count from 1 up applies its StarEffect to the
// player's weapons and speed; a weapon added later gets it on "ChangeWeapon".
// At 0 no effect is applied and nothing is shown. StarCountChanged tells
// listeners (conditional weapon properties) every new count.
//
// In the player template:
//     { "type": "CharacterStars", "MaxStarCount": 9,
//       "starData": { "CenterOffset": [0, 0.8, -1], "Distance": [0.35, 0, 0], "Scale": 1 },
//       "Star": "templates/player/stars/Star.json", "BlueStar": "...", "PurpleStar": "...",
//       "DarkStar": "...", "FullStarParticles": "...", "FullStarParticleOffset": [0, 0, -1],
//       "starEffects": [ { "AttackSpeedUp": 0.05, "DmgUp": 0.05, "SpeedUp": 0.1 }, ... ] }

#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Characters/StarData.h"
#include "game/Characters/StarEffect.h"
#include "game/Common.h"

namespace game {

class CharacterHealth;

// The star count's change notice: listeners hear the new count in the order
// they were added, are removed by equality, and one added with its owner is
// dropped once that owner is gone. Raising works on a snapshot. A copied
// component starts with no listeners.
class StarCountNotice {
public:
    using Listener = Delegate<void(int)>;

    StarCountNotice() = default;
    StarCountNotice(const StarCountNotice&) {}
    StarCountNotice& operator=(const StarCountNotice&)
    {
        entries_.clear();
        return *this;
    }

    // An empty listener is refused with an error line.
    void AddListener(Listener listener, const Object* owner = nullptr);
    // Removes the most recently added equal listener; nothing when there is none.
    void RemoveListener(const Listener& listener);
    void Invoke(int count);
    // Listeners whose owner (if any) still exists.
    int Count() const;

private:
    struct Entry {
        Listener listener;
        Ref<const Object> owner;
    };
    static bool Alive(const Entry& entry) { return entry.owner.Id() == 0 || entry.owner.Get() != nullptr; }

    std::vector<Entry> entries_;
};

class CharacterStars : public Behaviour {
    ENGINE_COMPONENT(CharacterStars)
public:
    CharacterStars() = default;
    // A copy takes the designer settings; count, icons, particles, applied
    // effect and listeners start anew.
    CharacterStars(const CharacterStars& other);
    CharacterStars& operator=(const CharacterStars&) = delete;

    // The icons on screen.
    std::vector<Ref<GameObject>> Stars;
    StarData starData;
    // The four icon kinds.
    TemplateRef Star;
    TemplateRef BlueStar;
    TemplateRef PurpleStar;
    TemplateRef DarkStar;
    int MaxStarCount = 9;
    int starCount = 0;
    // Shown while the count is at its maximum.
    TemplateRef FullStarParticles;
    Ref<GameObject> CurrentFullStarParticles;
    Vector3 FullStarParticleOffset;
    // Entry n - 1 belongs to count n.
    std::vector<StarEffect> starEffects;
    // The entry applied now, or null.
    StarEffect* CurrentEffects = nullptr;
    StarCountNotice StarCountChanged;
    // The player's health, found at start.
    Ref<CharacterHealth> health;

    int StarCount() const { return starCount; }
    // Stores the count, redraws the icons, re-applies the effect and tells the listeners.
    void StarCount(int value);
    // One more star while the count is below both maxStarLevel and MaxStarCount.
    void AddStars(int maxStarLevel);
    // One star fewer, down to 0 (every damage value the player takes).
    void SubStars();
    // New icons and full-star particles for the count, then UpdateWeaponEffects.
    void UpdateStars();
    // Takes the applied effect off and applies the current count's (also on "ChangeWeapon").
    void UpdateWeaponEffects();
    // Places the icons around the player and the particles beside it.
    void ShowStar();
    // Count 0 and the hit notice of the health on this object.
    void Initialize();
    void InitStars(StarData data) { starData = data; }
    void Tick() { ShowStar(); }

    template <class V>
    void Fields(V& v)
    {
        v("starData", starData);
        v("Star", Star);
        v("BlueStar", BlueStar);
        v("PurpleStar", PurpleStar);
        v("DarkStar", DarkStar);
        v("MaxStarCount", MaxStarCount, AtLeast(0), AtMost(999));
        v("FullStarParticles", FullStarParticles);
        v("FullStarParticleOffset", FullStarParticleOffset);
        v("starEffects", starEffects);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Takes the applied effect off, removes icons and particles and leaves the hit notice.
    void OnDestroy() override;

private:
    void ClearIcons();
    void ClearParticles();
    void RemoveCurrentEffect();
};

} // namespace game
