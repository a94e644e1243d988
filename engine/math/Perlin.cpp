/*
 * Builds gradient noise from a fixed shuffled table. PerlinNoise splits each coordinate into a
 * cell and an offset, hashes the cell's four corners to directions, and blends the corners'
 * contributions along x, then y. With no state that changes, equal inputs give equal results;
 * altering the table's seed or the shuffle changes all noise-driven content.
 */
#include "engine/math/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Lattice hash: a shuffle of 0..255 made once, at compile time, from a fixed generator, so
// every build and run sees the same noise.
constexpr std::array<uint8_t, 512> MakePermutation()
{
    std::array<uint8_t, 256> p {};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x6D2B79F5u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // Picks j from 0 to i, so each swap fixes one slot of the shuffle. The shift drops the
        // generator's low bits, which repeat in short cycles.
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t tmp = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[static_cast<size_t>(j)];
        p[static_cast<size_t>(j)] = tmp;
    }
    std::array<uint8_t, 512> doubled {};
    // The second copy spares wrapping during lookup: the largest index used is 255 + 255 + 1 =
    // 511.
    for (int i = 0; i < 512; ++i) doubled[static_cast<size_t>(i)] = p[static_cast<size_t>(i & 255)];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Eight directions: the axes and the diagonals.
constexpr float kGradX[8] = {1.0f, -1.0f, 0.0f, 0.0f, 0.70710678f, -0.70710678f, 0.70710678f, -0.70710678f};
constexpr float kGradY[8] = {0.0f, 0.0f, 1.0f, -1.0f, 0.70710678f, 0.70710678f, -0.70710678f, -0.70710678f};

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without a visible crease.
inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three hash bits choose a direction, and its dot product with the offset is the corner's
// share, zero at the corner itself.
inline float Corner(int hash, float dx, float dy)
{
    const int g = hash & 7;
    return kGradX[g] * dx + kGradY[g] * dy;
}

// Splits v into its lattice cell (0..255) and the offset inside it.
inline void Cell(float v, int& cell, float& offset)
{
    const double fl = std::floor(static_cast<double>(v));
    offset = static_cast<float>(static_cast<double>(v) - fl);
    // Wraps negative cells too: v = -0.25 has floor -1 and offset 0.75, and lands in cell 255.
    const double wrapped = fl - std::floor(fl / 256.0) * 256.0;
    cell = static_cast<int>(wrapped) & 255;
}

} // namespace

float PerlinNoise(float x, float y)
{
    // Must precede Cell, where converting a NaN to int would be undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    int xi = 0, yi = 0;
    float xf = 0.0f, yf = 0.0f;
    Cell(x, xi, xf);
    Cell(y, yi, yf);
    const auto at = [](int i) { return static_cast<int>(kPerm[static_cast<size_t>(i)]); };
    // First letter is the x side, second the y side; b means one cell further.
    const int aa = at(at(xi) + yi);
    const int ab = at(at(xi) + yi + 1);
    const int ba = at(at(xi + 1) + yi);
    const int bb = at(at(xi + 1) + yi + 1);
    const float u = Fade(xf);
    const float v = Fade(yf);
    // Each offset is measured from its own corner, hence the -1 on the far sides.
    const float bottom = Mathf::LerpUnclamped(Corner(aa, xf, yf), Corner(ba, xf - 1.0f, yf), u);
    const float top = Mathf::LerpUnclamped(Corner(ab, xf, yf - 1.0f), Corner(bb, xf - 1.0f, yf - 1.0f), u);
    const float n = Mathf::LerpUnclamped(bottom, top, v); // within [-0.7072, 0.7072] for unit gradients
    // Scales about ±0.7071 to ±0.5 around the middle; the clamp absorbs rounding.
    return Mathf::Clamp01(0.5f + n * 0.70710678f);
}

} // namespace engine
