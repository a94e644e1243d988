/*
 * Passes sound effects on to the audio manager, directly, by chance or picked from a list. A
 * missing clip or manager drops the request without a log line.
 */
#include "game/Utils/AudioToolKit.h"

#include "engine/math/Random.h"
#include "game/Managers/AudioManager.h"

namespace game {

void AudioToolKit::Play(const AudioClip* audioclip, float VolumeMul)
{
    if (audioclip == nullptr) return;
    AudioManager* const manager = AudioManager::Instance();
    if (manager == nullptr) return;
    manager->PlaySFX(audioclip, VolumeMul, false);
}

void AudioToolKit::PlayWithPossibility(const AudioClip* audioclip, float VolumeMul, float Possibility)
{
    if (audioclip == nullptr) return;
    // Written as a negated "less than" so that a NaN Possibility also plays nothing.
    if (!(Random::Value() < Possibility)) return;
    AudioManager* const manager = AudioManager::Instance();
    if (manager == nullptr) return;
    manager->PlaySFX(audioclip, VolumeMul, false);
}

void AudioToolKit::RandomPlay(const std::vector<const AudioClip*>& audioclips, float VolumeMul)
{
    if (audioclips.empty()) return;
    const int index = Random::Range(0, static_cast<int>(audioclips.size()));
    // A null entry can be drawn too; Play then stays silent.
    Play(audioclips[static_cast<std::size_t>(index)], VolumeMul);
}

} // namespace game
