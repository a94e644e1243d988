#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The game's random numbers: one seedable generator (xoshiro128**) shared by everything that
// calls the statics, so a run is reproducible from its seed. Code that needs a stream of its
// own that does not disturb the shared one keeps a Random::State.
class Random {
public:
    // A generator's whole state. Copying it snapshots the stream; the copy replays it.
    class State {
    public:
        explicit State(uint32_t seed = 0) { Seed(seed); }
        void Seed(uint32_t seed);

        uint32_t NextUInt();
        // Uniform in [0, 1], both ends included.
        float Value() { return UnitFromBits(NextUInt()); }
        // Uniform integer in [a, b); a when b <= a. Unbiased. Every call advances the stream.
        int Range(int a, int b);
        // Uniform in [a, b], both ends included (either order of a and b).
        float Range(float a, float b) { return RangeFromUnit(a, b, Value()); }
        // Uniform over the disc / ball of radius 1; a uniform direction.
        Vector2 InsideUnitCircle();
        Vector3 InsideUnitSphere();
        Vector3 OnUnitSphere();

        friend bool operator==(const State& a, const State& b)
        {
            return a.s_[0] == b.s_[0] && a.s_[1] == b.s_[1] && a.s_[2] == b.s_[2] && a.s_[3] == b.s_[3];
        }

    private:
        uint32_t s_[4] = {0, 0, 0, 0};
    };

    // The shared generator. Until InitState is called it runs from seed 0.
    static void InitState(uint32_t seed) { Global().Seed(seed); }
    static State GetState() { return Global(); }
    static void SetState(const State& state) { Global() = state; }
    static State& Global();

    static int Range(int a, int b) { return Global().Range(a, b); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static float Value() { return Global().Value(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }

    // The mappings behind the draws, exposed so their ends can be checked exactly:
    // bits 0 -> 0 and 0xFFFFFFFF -> 1; unit 0 -> a and unit 1 -> b exactly.
    static float UnitFromBits(uint32_t bits);
    static float RangeFromUnit(float a, float b, float unit);
};

} // namespace engine
