#pragma once

namespace engine {

// Smooth two-dimensional gradient noise, deterministic, in [0, 1]. It is 0.5 at every whole
// (x, y), repeats every 256 units on each axis, and returns 0.5 for non-finite input.
float PerlinNoise(float x, float y);

} // namespace engine
