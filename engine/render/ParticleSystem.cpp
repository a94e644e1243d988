/*
 * Simulates and draws flat particles in world space. PlaySelf resets the run state and fires the
 * opening bursts; each Update then ages and moves the live particles, removes the expired ones,
 * emits new ones from the rate and the bursts, and calls Finish once emission is over and the list
 * is empty. Stopping only ends emission unless a clear is asked for, so the stop action still
 * waits for the last particle to go. Draw reads the particles without changing them.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/ComponentRegistry.h"
#include <algorithm>
#include <cmath>

#include "engine/camera/OrthoView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);
namespace {

constexpr float kGravity = -9.81f;

// Each run draws from its own little sequence; the seeds follow one another so runs differ
// and a whole game stays repeatable.
uint32_t NextSeed()
{
    static uint32_t counter = 0;
    uint32_t z = ++counter * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Zero is replaced because the shift-and-xor generator in NextRandom would stay at zero
    // forever.
    return z != 0 ? z : 1u;
}

} // namespace

// Run state is left at its defaults, so a new setting must be added to this list or copies will
// silently lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), duration_(other.duration_), loop_(other.loop_), playOnAwake_(other.playOnAwake_),
      stopAction_(other.stopAction_), startColor_(other.startColor_), startSize_(other.startSize_),
      startSpeed_(other.startSpeed_), startLifetime_(other.startLifetime_), rateOverTime_(other.rateOverTime_),
      bursts_(other.bursts_), gravityModifier_(other.gravityModifier_), spreadAngle_(other.spreadAngle_),
      shapeRadius_(other.shapeRadius_), maxParticles_(other.maxParticles_), particleShape_(other.particleShape_),
      fadeOut_(other.fadeOut_)
{
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    if (playOnAwake_) {
        // Starts this system alone, and does nothing if its run is still marked as playing.
        PlaySelf();
    }
}

void ParticleSystem::Play(bool withChildren)
{
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        ps->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        ps->StopSelf(behavior);
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    if (!withChildren) {
        particles_.clear();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        ps->particles_.clear();
    }
}

void ParticleSystem::PlaySelf()
{
    // After a Stop this flag is false, so a new run can begin while particles of the old one are
    // still in flight; they are kept.
    if (playing_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    runActive_ = true;
    runTime_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
    rng_ = NextSeed();
    // The nextBurst_ cursor only moves forward within a cycle, so bursts must be in time order.
    // The stable sort keeps equal times in their listed order.
    std::stable_sort(bursts_.begin(), bursts_.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.Time < b.Time; });
    // Bursts at the very start come out with the call.
    while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].Time <= 0.0f) {
        Emit(bursts_[nextBurst_].Count);
        ++nextBurst_;
    }
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior)
{
    // runActive_ stays set, so Update still reaches the stop action through Finish once the
    // particles are gone.
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particles_.clear();
    }
}

float ParticleSystem::NextRandom()
{
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne()
{
    // At the cap new particles are dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= maxParticles_) {
        return;
    }
    const Transform& t = transform();
    const Vector3 origin = t.Position();
    const Vector3 up = t.Up();
    // A heading inside the fan around the object's up axis.
    const float spread = Mathf::Clamp(spreadAngle_, 0.0f, 360.0f);
    // A spread of 90 turns the up axis by -45 to 45 degrees; 360 covers the full circle.
    const float turn = (NextRandom() - 0.5f) * spread * Mathf::Deg2Rad;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const Vector3 dir{up.x * c - up.y * s, up.x * s + up.y * c, 0.0f};
    Vector3 start = origin;
    if (shapeRadius_ > 0.0f) {
        const float a = NextRandom() * 2.0f * Mathf::PI;
        // The square root spreads starts evenly over the disc's area; without it they would crowd
        // the centre. A draw of 0.25 lands at half the radius.
        const float r = shapeRadius_ * std::sqrt(NextRandom());
        start += Vector3(r * std::cos(a), r * std::sin(a), 0.0f);
    }
    particles_.push_back({start, dir.Normalized() * startSpeed_, 0.0f});
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::DeltaTime();

    // Age and move what is in flight.
    const float gravity = kGravity * gravityModifier_ * dt;
    // Runs before emission, so particles born in this update are not aged or moved until the next
    // one.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity;
        p.position += p.velocity * dt;
    }
    const float lifetime = startLifetime_;
    std::erase_if(particles_, [lifetime](const Particle& p) { return !(p.age < lifetime); });

    if (emitting_) {
        const float from = runTime_;
        runTime_ += dt;
        // A run that does not loop emits only up to its duration: with duration 1, a step from
        // 0.99 to 1.02 counts 0.01 seconds.
        const float until = loop_ ? runTime_ : Mathf::Min(runTime_, duration_);
        if (rateOverTime_ > 0.0f && until > from) {
            // The fraction is carried over so that low rates still emit. At 10 per second and
            // 0.016 second steps, 0.16 is added each time; the seventh step reaches 1.12, emits
            // one and keeps about 0.12.
            emitCarry_ += rateOverTime_ * (until - from);
            const int whole = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(whole);
            Emit(whole);
        }
        // One long step can span several cycles, so this repeats until runTime_ is back inside the
        // duration. With duration 1, a time of 2.5 wraps twice to 0.5, firing due bursts on each
        // pass.
        for (;;) {
            while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].Time <= runTime_ &&
                   (loop_ || bursts_[nextBurst_].Time <= duration_)) {
                Emit(bursts_[nextBurst_].Count);
                ++nextBurst_;
            }
            // A looping run starts its next cycle; its bursts come again.
            if (!loop_ || !(duration_ > 0.0f) || runTime_ < duration_) {
                break;
            }
            runTime_ -= duration_;
            nextBurst_ = 0;
        }
        if (!loop_ && runTime_ >= duration_) {
            emitting_ = false;
        }
    }

    // Also true on idle updates and after a bare Emit, so Finish itself checks whether a run is
    // waiting to be closed.
    if (!emitting_ && particles_.empty()) {
        Finish();
    }
}

void ParticleSystem::Finish()
{
    playing_ = false;
    if (!runActive_) {
        return;
    }
    // Cleared before acting, so the stop action is taken once per run.
    runActive_ = false;
    switch (stopAction_) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Destroy:
        Destroy(&gameObject());
        break;
    case ParticleStopAction::Disable:
        gameObject().SetActive(false);
        break;
    }
}

void ParticleSystem::Draw(RenderFrame& frame)
{
    if (particles_.empty()) {
        return;
    }
    const float size = startSize_ * frame.view.PixelsPerUnit();
    if (!(size > 0.0f)) {
        return;
    }
    const Color base = material().DrawColor(startColor_);
    const Vector2 ax{size, 0.0f};
    // Pixel y points down, so the height axis is negated to keep shapes upright.
    const Vector2 ay{0.0f, -size};
    for (const Particle& p : particles_) {
        Color c = base;
        if (fadeOut_ && startLifetime_ > 0.0f) {
            // Alpha falls in a straight line with age: a quarter of the way through its life a
            // particle keeps 0.75 of it.
            c.a *= 1.0f - Mathf::Clamp01(p.age / startLifetime_);
        }
        frame.draw.FillShape(particleShape_, frame.view.WorldToPixel(p.position), ax, ay, c);
    }
}

} // namespace engine
