#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Enough for a busy fight; when all are taken a new sound is skipped rather
// than cutting one off.
constexpr int MixChannels = 32;

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A WAV file in memory lets the mixer convert the clip to whatever format the
// device actually opened with.
std::vector<uint8_t> ToWav(const AudioClip& clip)
{
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * sizeof(int16_t));
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    const char* const riff = "RIFF";
    wav.insert(wav.end(), riff, riff + 4);
    PutU32(wav, 36 + dataBytes);
    const char* const wave = "WAVEfmt ";
    wav.insert(wav.end(), wave, wave + 8);
    PutU32(wav, 16);
    PutU16(wav, 1);  // PCM
    PutU16(wav, 1);  // mono
    PutU32(wav, AudioClip::SampleRate);
    PutU32(wav, AudioClip::SampleRate * 2);
    PutU16(wav, 2);
    PutU16(wav, 16);
    const char* const data = "data";
    wav.insert(wav.end(), data, data + 4);
    PutU32(wav, dataBytes);
    for (const int16_t s : clip.Samples()) PutU16(wav, static_cast<uint16_t>(s));
    return wav;
}

int MixVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

struct SdlMixerBackend::State {
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
    std::vector<VoiceId> channelVoice = std::vector<VoiceId>(MixChannels, 0);
    VoiceId nextVoice = 1;

    // The channel still playing this voice, or -1.
    int ChannelOf(VoiceId voice) const
    {
        if (voice == 0) return -1;
        for (int ch = 0; ch < static_cast<int>(channelVoice.size()); ++ch)
            if (channelVoice[ch] == voice) return Mix_Playing(ch) ? ch : -1;
        return -1;
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MixChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::make_unique<State>()));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerBackend::~SdlMixerBackend()
{
    Mix_HaltChannel(-1);
    for (auto& entry : state_->chunks) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume)
{
    if (clip.Samples().empty()) return 0;
    Mix_Chunk* chunk = nullptr;
    const auto it = state_->chunks.find(&clip);
    if (it != state_->chunks.end()) {
        chunk = it->second;
    } else {
        const std::vector<uint8_t> wav = ToWav(clip);
        SDL_RWops* const rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        // A clip that will not convert is remembered as null so it is not retried every shot.
        state_->chunks.emplace(&clip, chunk);
    }
    if (!chunk) return 0;
    // Pick the channel ourselves so its volume is set before the first sample mixes.
    int ch = -1;
    for (int i = 0; i < MixChannels && ch < 0; ++i)
        if (!Mix_Playing(i)) ch = i;
    if (ch < 0) return 0;
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, 0) != ch) return 0;
    const VoiceId voice = state_->nextVoice++;
    state_->channelVoice[ch] = voice;
    return voice;
}

void SdlMixerBackend::Stop(VoiceId voice)
{
    const int ch = state_->ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume)
{
    const int ch = state_->ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

} // namespace engine
