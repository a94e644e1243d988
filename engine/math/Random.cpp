#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

inline uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// Spreads one 32-bit seed over the four state words; never yields an all-zero state.
inline uint32_t SplitMix32(uint32_t& x)
{
    x += 0x9E3779B9u;
    uint32_t z = x;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

} // namespace

void Random::State::Seed(uint32_t seed)
{
    uint32_t x = seed;
    for (uint32_t& word : s_) word = SplitMix32(x);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0u) s_[0] = 1u;
}

uint32_t Random::State::NextUInt()
{
    const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::State::Range(int a, int b)
{
    if (b <= a) {
        NextUInt(); // still a draw, so callers that always draw once stay in step
        return a;
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Reject the low remainder so every value of the span is equally likely.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

Vector2 Random::State::InsideUnitCircle()
{
    // Two draws, always: a radius with the square-root spread that keeps the disc uniform, then an angle.
    const float radius = std::sqrt(Value());
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::State::OnUnitSphere()
{
    // Uniform height and longitude give a uniform direction (Archimedes' hat-box).
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::State::InsideUnitSphere()
{
    const Vector3 dir = OnUnitSphere();
    const float radius = std::cbrt(Value());
    return dir * radius;
}

Random::State& Random::Global()
{
    static State state {0u};
    return state;
}

float Random::UnitFromBits(uint32_t bits)
{
    // The top 24 bits, spread over [0, 1] so both ends are reachable; every step is exact in a float.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromUnit(float a, float b, float unit)
{
    const float v = a * (1.0f - unit) + b * unit;
    return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b));
}

} // namespace engine
