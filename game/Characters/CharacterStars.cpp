/*
 * Keeps a fighter's star count and everything that follows from it: three icons, the full-count
 * particles and one bonus from starEffects. Changes go through the StarCount setter, which
 * rebuilds all of these before it tells the listeners, so they see the finished state. Each damage
 * value reported by the health component's OnHit costs one star. ShowStar places the icons and
 * particles every frame, and a ChangeWeapon event takes the current bonus off and applies it
 * again.
 */
#include "game/Characters/CharacterStars.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(CharacterStars);

void StarCountNotice::AddListener(Listener listener, const Object* owner)
{
    if (!listener) {
        Log::Error("StarCountNotice: refused an empty listener");
        return;
    }
    entries_.push_back({std::move(listener), Ref<const Object>(owner)});
}

void StarCountNotice::RemoveListener(const Listener& listener)
{
    // Searched from the back, so a listener added twice loses its latest entry and keeps the
    // earlier one.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->listener == listener) {
            // The base of a reverse iterator points one element past it, so it is advanced first
            // to make erase hit the matching entry.
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

void StarCountNotice::Invoke(int count)
{
    std::erase_if(entries_, [](const Entry& entry) { return !Alive(entry); });
    if (entries_.empty()) return;
    // Listeners may add or remove entries during the call, which would invalidate a walk over
    // entries_ itself. A listener added meanwhile is first called at the next notice.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
        // Asked again for each entry, because an earlier listener may have destroyed this one's
        // owner.
        if (Alive(entry)) entry.listener(count);
    }
}

int StarCountNotice::Count() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), Alive));
}

// Takes the settings only. The running count, icons, particles and health link stay at their
// defaults, and so does CurrentEffects, which would otherwise point into the other object's
// starEffects.
CharacterStars::CharacterStars(const CharacterStars& other)
    : Behaviour(other)
    , starData(other.starData)
    , Star(other.Star)
    , BlueStar(other.BlueStar)
    , PurpleStar(other.PurpleStar)
    , DarkStar(other.DarkStar)
    , MaxStarCount(other.MaxStarCount)
    , FullStarParticles(other.FullStarParticles)
    , FullStarParticleOffset(other.FullStarParticleOffset)
    , starEffects(other.starEffects)
{
}

void CharacterStars::StarCount(int value)
{
    starCount = value;
    UpdateStars();
    StarCountChanged.Invoke(starCount);
}

void CharacterStars::AddStars(int maxStarLevel)
{
    // Both limits must allow the step: with maxStarLevel 3, a fighter at 3 stars gains none even
    // when MaxStarCount is 9.
    if (starCount < maxStarLevel && starCount < MaxStarCount) StarCount(starCount + 1);
}

void CharacterStars::SubStars()
{
    if (starCount > 0) StarCount(starCount - 1);
}

void CharacterStars::UpdateStars()
{
    ClearIcons();
    if (starCount <= 0) {
        // Without stars nothing is shown and no bonus stays applied.
        ClearParticles();
        RemoveCurrentEffect();
        return;
    }
    // Each tier covers three stars, and empty slots show the icon of the tier below. A count of 5
    // is tier 2 with 5 - 3 = 2 filled, which gives two BlueStar icons and one Star.
    const int tier = starCount <= 3 ? 1 : (starCount <= 6 ? 2 : 3);
    const int filled = starCount - (tier - 1) * 3;
    const TemplateRef& filledIcon = tier == 1 ? Star : (tier == 2 ? BlueStar : PurpleStar);
    const TemplateRef& emptyIcon = tier == 1 ? DarkStar : (tier == 2 ? Star : BlueStar);
    for (int i = 0; i < 3; ++i) {
        const GameObject* const icon = (i < filled ? filledIcon : emptyIcon).Get();
        if (icon == nullptr) {
            Log::Error("CharacterStars on \"{}\": a star icon template is missing; the icon is not shown",
                       gameObject().name);
            continue;
        }
        GameObject* const copy = Instantiate(*icon);
        if (copy == nullptr) continue;
        copy->transform().SetLocalScale(copy->transform().LocalScale() * starData.Scale);
        Stars.emplace_back(copy);
    }
    // Cleared on every rebuild, so particles from a full count do not outlast the loss of a star
    // or pile up when the count is set again.
    ClearParticles();
    if (starCount == MaxStarCount) {
        if (const GameObject* const particles = FullStarParticles.Get()) {
            CurrentFullStarParticles = Instantiate(*particles);
        } else {
            Log::Error("CharacterStars on \"{}\": no FullStarParticles template; the full count shows no particles",
                       gameObject().name);
        }
    }
    UpdateWeaponEffects();
    // Places the new icons at once; otherwise they would stand at their template position until
    // the next Update.
    ShowStar();
}

void CharacterStars::UpdateWeaponEffects()
{
    RemoveCurrentEffect();
    // Entry starCount - 1 holds the whole bonus for that count; bonuses of lower counts are not
    // added to it. When the list is shorter than the count, no bonus applies.
    if (starCount >= 1 && static_cast<int>(starEffects.size()) >= starCount) {
        // Points into starEffects, so that vector must not grow or shrink while an effect is
        // applied.
        CurrentEffects = &starEffects[static_cast<std::size_t>(starCount - 1)];
        CurrentEffects->AddEffect();
    }
}

void CharacterStars::ShowStar()
{
    const LevelManager* const level = LevelManager::Instance();
    const Vector3 playerPos = level != nullptr ? level->PlayerPos : transform().Position();
    const float n = static_cast<float>(Stars.size());
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        GameObject* const icon = Stars[i].Get();
        if (icon == nullptr) continue;
        // Centres the row on its middle: three icons get steps -1, 0 and 1, and two get -0.5 and
        // 0.5.
        const float step = static_cast<float>(i) - (n - 1.0f) * 0.5f;
        icon->transform().SetPosition(playerPos + starData.CenterOffset + starData.Distance * step);
    }
    if (GameObject* const particles = CurrentFullStarParticles.Get()) {
        particles->transform().SetPosition(transform().Position() + FullStarParticleOffset);
    }
}

void CharacterStars::Initialize()
{
    StarCount(0);
    health = GetComponent<CharacterHealth>();
    if (CharacterHealth* const h = health.Get()) {
        h->OnHit.AddListener(CharacterHealth::OnHitDele(this, &CharacterStars::SubStars), this);
    }
}

void CharacterStars::Start() { Initialize(); }

void CharacterStars::OnEnable()
{
    EventManager::StartListening(EventNames::ChangeWeapon,
                                 EventManager::Listener(this, &CharacterStars::UpdateWeaponEffects));
}

void CharacterStars::OnDisable()
{
    // Only the weapon event is left here; the applied bonus and the OnHit listener stay until
    // OnDestroy.
    EventManager::StopListening(EventNames::ChangeWeapon,
                                EventManager::Listener(this, &CharacterStars::UpdateWeaponEffects));
}

void CharacterStars::Update() { ShowStar(); }

void CharacterStars::OnDestroy()
{
    // The bonus has to be taken back while starEffects still exists, since CurrentEffects points
    // into it.
    RemoveCurrentEffect();
    ClearIcons();
    ClearParticles();
    if (CharacterHealth* const h = health.Get()) {
        // The health component can outlive this one, and its notice must not keep a listener bound
        // to a removed object.
        h->OnHit.RemoveListener(CharacterHealth::OnHitDele(this, &CharacterStars::SubStars));
    }
}

void CharacterStars::ClearIcons()
{
    for (const Ref<GameObject>& icon : Stars) {
        if (GameObject* const go = icon.Get()) Destroy(go);
    }
    Stars = std::vector<Ref<GameObject>>();
}

void CharacterStars::ClearParticles()
{
    if (GameObject* const particles = CurrentFullStarParticles.Get()) Destroy(particles);
    CurrentFullStarParticles.Reset();
}

void CharacterStars::RemoveCurrentEffect()
{
    if (CurrentEffects != nullptr) CurrentEffects->RemoveEffect();
    CurrentEffects = nullptr;
}

} // namespace game
