#pragma once

// Small flat particles flung from the object: muzzle flashes, hit sparks, burning and
// freezing characters, the full-star glow. Particles live in the world (they stay where they
// were emitted when the object moves), fly at StartSpeed in a fan of SpreadAngle degrees
// around the object's up axis, fall with GravityModifier and fade out over their life.
//
// A run starts with Play (or when the object is enabled, with PlayOnAwake) and emits for
// Duration seconds, or until Stop when it loops. It has finished once it emits no more and
// its last particle is gone; then StopAction applies: by default the object removes itself,
// so one-shot copies never pile up. Looping effects that are stopped and replayed say None.
//
// Particles move on the scaled game clock and draw no random numbers from the game's
// generator, so effects never change how a seeded run plays.

#include <cstdint>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldRules.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

enum class ParticleStopAction { None, Destroy, Disable };
ENGINE_ENUM_NAMES(ParticleStopAction, None, Destroy, Disable)

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Count particles at Time seconds into each run.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 10;

    template <class V>
    void Fields(V& v)
    {
        v("Time", Time, AtLeast(0));
        v("Count", Count, AtLeast(0));
    }
};

class ParticleSystem final : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
    ParticleSystem() = default;
    // A copy starts without particles and not playing; PlayOnAwake starts it when enabled.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Starts a run (nothing when one is already going). With children, every particle system
    // below the object starts too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the live particles.
    void Clear(bool withChildren = true);
    // Emits particles at once, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a run that does not loop has emitted and its particles
    // are gone.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return playing_ || emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Designer settings.
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float s) { startSize_ = s; }
    float StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float s) { startSpeed_ = s; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float s) { startLifetime_ = s; }
    float Duration() const { return duration_; }
    void SetDuration(float s) { duration_ = s; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float r) { rateOverTime_ = r; }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float g) { gravityModifier_ = g; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    ParticleStopAction StopAction() const { return stopAction_; }
    void SetStopAction(ParticleStopAction a) { stopAction_ = a; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n; }

    void Draw(RenderFrame& frame) override;

    template <class V>
    void Fields(V& v)
    {
        Renderer::Fields(v);
        v("Duration", duration_, Above(0));
        v("Loop", loop_);
        v("PlayOnAwake", playOnAwake_);
        v("StopAction", stopAction_);
        v("StartColor", startColor_);
        v("StartSize", startSize_, AtLeast(0));
        v("StartSpeed", startSpeed_);
        v("StartLifetime", startLifetime_, Above(0));
        v("RateOverTime", rateOverTime_, AtLeast(0));
        v("Bursts", bursts_);
        v("GravityModifier", gravityModifier_);
        v("SpreadAngle", spreadAngle_, AtLeast(0), AtMost(360));
        v("ShapeRadius", shapeRadius_, AtLeast(0));
        v("MaxParticles", maxParticles_, AtLeast(0));
        v("ParticleShape", particleShape_);
        v("FadeOut", fadeOut_);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
    };

    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitOne();
    float NextRandom();
    void Finish();

    // Settings.
    float duration_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    ParticleStopAction stopAction_ = ParticleStopAction::Destroy;
    Color startColor_ = Color::White();
    float startSize_ = 0.2f;
    float startSpeed_ = 2.0f;
    float startLifetime_ = 1.0f;
    float rateOverTime_ = 10.0f;
    std::vector<ParticleBurst> bursts_;
    float gravityModifier_ = 0.0f;
    float spreadAngle_ = 360.0f;
    float shapeRadius_ = 0.0f;
    int maxParticles_ = 1000;
    Shape particleShape_ = Shape::Circle;
    bool fadeOut_ = true;

    // Run state (never copied).
    std::vector<Particle> particles_;
    float runTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
    bool playing_ = false;
    bool emitting_ = false;
    // From Play until the run's end has been acted on (StopAction).
    bool runActive_ = false;
};

} // namespace engine
