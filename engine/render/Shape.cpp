#include "engine/render/Shape.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::vector<Vector2> MakeCircle(int segments)
{
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    return points;
}

// Segment counts by size: small bullets stay cheap, large circles stay round.
constexpr std::array<int, 5> kCircleTiers = {10, 16, 24, 40, 64};

const std::array<std::vector<Vector2>, kCircleTiers.size()>& CircleTables()
{
    static const std::array<std::vector<Vector2>, kCircleTiers.size()> tables = [] {
        std::array<std::vector<Vector2>, kCircleTiers.size()> t;
        for (std::size_t i = 0; i < kCircleTiers.size(); ++i) {
            t[i] = MakeCircle(kCircleTiers[i]);
        }
        return t;
    }();
    return tables;
}

} // namespace

std::span<const Vector2> CircleOutline(float radiusPixels)
{
    const auto& tables = CircleTables();
    std::size_t tier = 0;
    if (radiusPixels > 4.0f) tier = 1;
    if (radiusPixels > 12.0f) tier = 2;
    if (radiusPixels > 40.0f) tier = 3;
    if (radiusPixels > 120.0f) tier = 4;
    return tables[tier];
}

void ShapeOutline(Shape shape, float aspect, int segments, std::vector<Vector2>& out)
{
    out.clear();
    switch (shape) {
    case Shape::Circle: {
        const auto& table = CircleTables()[2];
        out.assign(table.begin(), table.end());
        return;
    }
    case Shape::Box:
        out = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        return;
    case Shape::Triangle:
        // Points along +y: a bullet heads along its up axis.
        out = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
        return;
    case Shape::Diamond:
        out = {{0.0f, -0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}};
        return;
    case Shape::Star:
        // Five points, the first straight up; inner radius chosen so the edges line up.
        for (int i = 0; i < 10; ++i) {
            const float r = (i % 2 == 0) ? 0.5f : 0.19f;
            const float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / 5.0f;
            out.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return;
    case Shape::Capsule: {
        // Round ends on the longer axis; in unit-square terms a radius r across the short side.
        const int half = segments < 4 ? 4 : segments / 2;
        const bool tall = !(aspect > 1.0f);
        // Radius of the end caps in the unit square, per axis.
        const float rx = tall ? 0.5f : 0.5f / aspect;
        const float ry = tall ? 0.5f * aspect : 0.5f;
        const float reach = tall ? 0.5f - ry : 0.5f - rx;
        for (int cap = 0; cap < 2; ++cap) {
            for (int i = 0; i <= half; ++i) {
                const float base = tall ? (cap == 0 ? Mathf::PI : 0.0f) : (cap == 0 ? -Mathf::PI * 0.5f : Mathf::PI * 0.5f);
                const float a = base + Mathf::PI * static_cast<float>(i) / static_cast<float>(half);
                const Vector2 centre = tall ? Vector2{0.0f, cap == 0 ? -reach : reach}
                                            : Vector2{cap == 0 ? reach : -reach, 0.0f};
                out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
            }
        }
        return;
    }
    }
}

} // namespace engine
