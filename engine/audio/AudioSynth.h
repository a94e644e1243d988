#pragma once

// Sound effects made from numbers: there are no sound files, so every clip the
// game plays is a short patch of notes rendered to PCM at start-up.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One note of a patch. Pitch sweeps exponentially from startHz to endHz over
// the note; for Noise the pitch is the rate at which a new random level is
// drawn (low rates rumble, 44100 and above hiss).
struct SynthNote {
    Waveform wave = Waveform::Square;
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float gain = 0.5f;      // peak level, 0..1
    float attack = 0.004f;  // seconds of fade-in
    float decay = 0.0f;     // exponential fall per second after the attack; 0 holds the level
    float release = 0.01f;  // seconds of fade-out at the end, so notes never click
    float lowpass = 0.0f;   // 0 none .. just under 1 heavy smoothing
};

struct SynthPatch {
    std::string name;
    std::vector<SynthNote> notes;  // played one after another
};

// Renders a patch. Noise is seeded from the patch name, so a clip is the same
// on every run. Notes with a non-positive or non-finite length are skipped
// with an error line naming the patch.
AudioClip Synthesise(const SynthPatch& patch);

// The game's sound effects, by the names designers use in assets:
// "Shoot", "EnemyShoot", "Laser", "Hit", "PlayerHurt", "Explosion",
// "EnemyDeath", "Pickup", "Coin", "Heal", "PowerUp", "Click", "LevelUp",
// "Win", "Lose".
const std::vector<SynthPatch>& DefaultSoundBank();

} // namespace engine
