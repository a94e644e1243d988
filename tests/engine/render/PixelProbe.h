#pragma once

// Reads pixels back from the offscreen backend's surface for render tests.

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine::test {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Pixel at a Screen point (pixels from the bottom-left), as the picture holds it.
inline Rgba PixelAtScreen(const RenderBackend& backend, int x, int yFromBottom)
{
    SDL_Surface* const s = OffscreenSurface(backend);
    if (s == nullptr) {
        return {-1, -1, -1, -1};
    }
    const int y = s->h - 1 - yFromBottom;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return {-1, -1, -1, -1};
    }
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline Rgba ToRgba(Color c)
{
    auto byte = [](float v) { return static_cast<int>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Colours equal within a couple of steps (edge blending, rounding).
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 2)
{
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace engine::test
