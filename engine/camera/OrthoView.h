#pragma once

// The orthographic view of the XY plane: a camera at `centre` looking along +z, showing
// `orthographicSize` world units from the centre to the top edge, on a picture of
// `width` x `height` pixels. Screen points are pixels from the bottom-left corner, their z the
// depth in front of the camera (world z minus the camera's z).

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct OrthoView {
    Vector3 centre{0.0f, 0.0f, -10.0f};
    float orthographicSize = 5.0f;
    int width = 540;
    int height = 960;

    float PixelsPerUnit() const
    {
        return orthographicSize > 0.0f ? static_cast<float>(height) / (2.0f * orthographicSize) : 0.0f;
    }
    float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    // Half the view's size in world units.
    Vector2 HalfExtents() const { return {orthographicSize * Aspect(), orthographicSize}; }

    Vector3 WorldToScreen(Vector3 world) const
    {
        const float ppu = PixelsPerUnit();
        return {(world.x - centre.x) * ppu + 0.5f * static_cast<float>(width),
                (world.y - centre.y) * ppu + 0.5f * static_cast<float>(height), world.z - centre.z};
    }
    // A degenerate view (size 0) maps every pixel to the camera's own position.
    Vector3 ScreenToWorld(Vector3 screen) const
    {
        const float ppu = PixelsPerUnit();
        if (!(ppu > 0.0f)) {
            return {centre.x, centre.y, centre.z + screen.z};
        }
        return {(screen.x - 0.5f * static_cast<float>(width)) / ppu + centre.x,
                (screen.y - 0.5f * static_cast<float>(height)) / ppu + centre.y, centre.z + screen.z};
    }
    // Picture pixel (top-left origin, SDL's orientation) of a world point.
    Vector2 WorldToPixel(Vector3 world) const
    {
        const Vector3 s = WorldToScreen(world);
        return {s.x, static_cast<float>(height) - s.y};
    }
    // Pixel vector of a world direction (y flips).
    Vector2 WorldVectorToPixel(Vector2 v) const
    {
        const float ppu = PixelsPerUnit();
        return {v.x * ppu, -v.y * ppu};
    }
};

} // namespace engine
