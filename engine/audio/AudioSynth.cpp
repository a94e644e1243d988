/*
 * Renders patches to 16-bit samples, one note after another into a single buffer. For each sample
 * RenderNote works out the pitch, takes a raw oscillator or noise level, smooths it and applies
 * the envelope. Phase and filter start afresh with each note, while the noise state runs on
 * through the whole patch. Renaming a patch, or changing the notes before a noise note, therefore
 * changes its hiss.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float TwoPi = 6.28318530718f;

uint32_t HashName(const std::string& name)
{
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and compilers
    for (const char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // Zero maps to itself under xorshift, which would hold the noise at -1 for good, so it is
    // never used as a seed.
    return h == 0 ? 1u : h;
}

// xorshift32: tiny, deterministic, good enough for hiss.
float NextNoise(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state onto -1 to 1: 2147483648, the middle of the range, gives 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Phase is the position within one cycle, from 0 up to 1. The triangle, for example, gives -1 at
// 0, 0 at 0.25, 1 at 0.5 and 0 again at 0.75.
float Oscillator(Waveform wave, float phase)
{
    switch (wave) {
    case Waveform::Sine: return std::sin(phase * TwoPi);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Noise: return 0.0f;  // handled by the caller
    }
    return 0.0f;
}

float Pitch(const SynthNote& note, float t01)
{
    // Equal times give equal pitch ratios: 300 to 1200 Hz passes 600 halfway, where a straight
    // line would pass 750. The ratio needs both ends above zero; otherwise the sweep is linear and
    // held at 0 or more.
    if (note.startHz > 0.0f && note.endHz > 0.0f)
        return note.startHz * std::pow(note.endHz / note.startHz, t01);
    return std::max(0.0f, note.startHz + (note.endHz - note.startHz) * t01);
}

// Multiplies the gain by the three stages. With gain 0.25, attack 0.004, decay 20 and length 0.08,
// the level is 0.125 at 0.002 s, 0.25 at 0.004 s and about 0.092 at 0.054 s; the default release
// then fades the last 0.01 s. A stage set to 0 is skipped, which also avoids dividing by it.
float Envelope(const SynthNote& note, float t)
{
    float a = note.gain;
    if (note.attack > 0.0f) a *= std::min(1.0f, t / note.attack);
    if (note.decay > 0.0f) a *= std::exp(-note.decay * std::max(0.0f, t - note.attack));
    if (note.release > 0.0f) a *= std::clamp((note.seconds - t) / note.release, 0.0f, 1.0f);
    return a;
}

void RenderNote(const SynthNote& note, uint32_t& noiseState, std::vector<int16_t>& out)
{
    const float rate = static_cast<float>(AudioClip::SampleRate);
    const int count = static_cast<int>(std::lround(note.seconds * rate));
    // At exactly 1 the filter would ignore its input and stay at 0, so the smoothing stops just
    // short.
    const float smoothing = std::clamp(note.lowpass, 0.0f, 0.999f);
    float phase = 0.0f;
    // Drawn for tones as well, so every rendered note advances the noise state at least once.
    float held = NextNoise(noiseState);
    float filtered = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float hz = Pitch(note, t / note.seconds);
        float raw = 0.0f;
        if (note.wave == Waveform::Noise) {
            raw = held;
        } else {
            raw = Oscillator(note.wave, phase);
        }
        // Phase is accumulated rather than computed from t, so the wave stays continuous while the
        // pitch sweeps.
        phase += hz / rate;
        if (phase >= 1.0f) {
            // Dropping all whole cycles keeps phase below 1 even when the pitch exceeds the sample
            // rate. Noise then still draws just one new level per sample.
            phase -= std::floor(phase);
            if (note.wave == Waveform::Noise) held = NextNoise(noiseState);
        }
        filtered = smoothing * filtered + (1.0f - smoothing) * raw;
        // Clamping before the scaling keeps a gain above 1 from overflowing int16_t.
        const float level = std::clamp(filtered * Envelope(note, t), -1.0f, 1.0f);
        out.push_back(static_cast<int16_t>(std::lround(level * 32767.0f)));
    }
}

SynthNote Note(Waveform wave, float seconds, float startHz, float endHz, float gain, float decay = 0.0f,
               float lowpass = 0.0f)
{
    SynthNote n;
    n.wave = wave;
    n.seconds = seconds;
    n.startHz = startHz;
    n.endHz = endHz;
    n.gain = gain;
    n.decay = decay;
    n.lowpass = lowpass;
    return n;
}

std::vector<SynthNote> Arpeggio(Waveform wave, std::initializer_list<float> hz, float each, float gain)
{
    std::vector<SynthNote> notes;
    for (const float f : hz) notes.push_back(Note(wave, each, f, f, gain, 2.0f));
    return notes;
}

} // namespace

AudioClip Synthesise(const SynthPatch& patch)
{
    std::vector<int16_t> samples;
    uint32_t noiseState = HashName(patch.name);
    for (std::size_t i = 0; i < patch.notes.size(); ++i) {
        const SynthNote& note = patch.notes[i];
        // The negated comparison also catches NaN. RenderNote divides by this length and takes its
        // sample count from it, so bad values must stop here.
        if (!(note.seconds > 0.0f) || !std::isfinite(note.seconds)) {
            Log::Error("sound \"{}\": note {}: length must be a positive number of seconds, got {}", patch.name, i,
                       note.seconds);
            continue;
        }
        RenderNote(note, noiseState, samples);
    }
    return AudioClip(patch.name, std::move(samples));
}

const std::vector<SynthPatch>& DefaultSoundBank()
{
    using W = Waveform;
    static const std::vector<SynthPatch> bank = {
        {"Shoot", {Note(W::Square, 0.08f, 1100.0f, 420.0f, 0.25f, 20.0f)}},
        {"EnemyShoot", {Note(W::Triangle, 0.10f, 620.0f, 260.0f, 0.35f, 15.0f)}},
        {"Laser", {Note(W::Saw, 0.30f, 1400.0f, 300.0f, 0.25f, 4.0f, 0.3f)}},
        {"Hit", {Note(W::Noise, 0.03f, 44100.0f, 44100.0f, 0.4f, 40.0f), Note(W::Square, 0.05f, 240.0f, 110.0f, 0.3f, 25.0f)}},
        {"PlayerHurt", {Note(W::Square, 0.22f, 320.0f, 110.0f, 0.35f, 6.0f, 0.4f)}},
        {"Explosion", {Note(W::Noise, 0.70f, 2400.0f, 300.0f, 0.8f, 5.0f, 0.6f)}},
        {"EnemyDeath", {Note(W::Noise, 0.12f, 8000.0f, 2000.0f, 0.5f, 12.0f, 0.3f), Note(W::Sine, 0.20f, 420.0f, 80.0f, 0.5f, 8.0f)}},
        {"Pickup", {Note(W::Sine, 0.12f, 660.0f, 1320.0f, 0.45f, 6.0f)}},
        {"Coin", {Note(W::Square, 0.05f, 988.0f, 988.0f, 0.25f), Note(W::Square, 0.18f, 1319.0f, 1319.0f, 0.25f, 10.0f)}},
        {"Heal", Arpeggio(W::Sine, {523.0f, 659.0f, 784.0f}, 0.09f, 0.4f)},
        {"PowerUp", {Note(W::Square, 0.30f, 300.0f, 1200.0f, 0.22f, 1.5f, 0.2f)}},
        {"Click", {Note(W::Square, 0.03f, 1000.0f, 1000.0f, 0.2f, 60.0f)}},
        {"LevelUp", Arpeggio(W::Square, {523.0f, 659.0f, 784.0f, 1047.0f}, 0.08f, 0.22f)},
        {"Win", Arpeggio(W::Triangle, {523.0f, 659.0f, 784.0f, 1047.0f, 1319.0f}, 0.16f, 0.45f)},
        {"Lose", Arpeggio(W::Triangle, {392.0f, 330.0f, 262.0f, 196.0f}, 0.22f, 0.45f)},
    };
    return bank;
}

} // namespace engine
