#pragma once

// The shapes every template can be drawn with. There is no art: a bullet, an enemy or a pickup
// says in its data which of these it is, how big and what colour.

#include <span>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class Shape { Circle, Box, Triangle, Diamond, Star, Capsule };
ENGINE_ENUM_NAMES(Shape, Circle, Box, Triangle, Diamond, Star, Capsule)

// Outline of the shape inside the unit square [-0.5, 0.5]^2, counterclockwise, in local units
// where +y is the shape's up. Every outline is star-shaped around the origin, so a fan from
// (0, 0) fills it. `aspect` (width / height) matters only for the capsule, whose round ends
// stay round; `segments` only for round parts.
void ShapeOutline(Shape shape, float aspect, int segments, std::vector<Vector2>& out);

// Unit circle outline (radius 0.5) with a segment count suited to a radius in pixels; the
// tables are built once.
std::span<const Vector2> CircleOutline(float radiusPixels);

} // namespace engine
