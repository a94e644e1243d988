/*
 * Starts sound effects on throwaway objects and tracks each source by reference. PlaySFX first
 * compacts that list, then checks the clip's name against the last one started, then builds and
 * plays the source. LateUpdate clears the name, which reopens the next frame to the same clip.
 */
#include "game/Managers/AudioManager.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

namespace game {

REGISTER_COMPONENT(AudioManager);

AudioSource* AudioManager::PlaySFX(const AudioClip* sfx, float VolumeMul, bool ForbidRepeat)
{
    if (sfx == nullptr) return nullptr;

    // Forget sources that are gone, and with ForbidRepeat stop the ones still
    // playing this very clip (the same clip, not just the same name).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < CurrentAudios.size(); ++i) {
        AudioSource* const source = CurrentAudios[i].Get();
        if (source == nullptr) continue;
        if (ForbidRepeat && source->Clip() == sfx) {
            Destroy(&source->gameObject());
            continue;
        }
        // Survivors slide down over the gaps: with three sources and the middle one gone, index 2
        // moves to slot 1 and the resize keeps 2.
        if (kept != i) CurrentAudios[kept] = std::move(CurrentAudios[i]);
        ++kept;
    }
    CurrentAudios.resize(kept);

    if (PlayedSFXNameThisFrame == sfx->Name()) return nullptr;
    PlayedSFXNameThisFrame = sfx->Name();

    GameObject* const holder = GameObject::Create(sfx->Name());
    if (holder == nullptr) return nullptr;
    AudioSource* const source = holder->AddComponent<AudioSource>();
    source->SetVolume(Volume * VolumeMul);
    source->SetClip(sfx);
    source->Play();
    CurrentAudios.emplace_back(source);

    Destroy(holder, sfx->Length());
    return source;
}

void AudioManager::LateUpdate()
{
    PlayedSFXNameThisFrame.clear();
}

} // namespace game
