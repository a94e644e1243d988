// The level's rectangle: inside means strictly inside on both axes, whatever z.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/Managers/LevelBound.h"

namespace game {
namespace {

// Asks one rectangle, 12 by 20 to each side of the origin, about a table of points. The edge
// values are whole numbers that float holds exactly, so a point on an edge really equals the
// limit.
TEST(LevelBoundTest, InsideIsStrictOnEveryEdgeAndIgnoresDepth)
{
    World world;
    LevelBound* const bound = GameObject::Create("Bound")->AddComponent<LevelBound>();
    bound->MinX = -12.0f;
    bound->MaxX = 12.0f;
    bound->MinY = -20.0f;
    bound->MaxY = 20.0f;
    // No frame has been ticked yet, so the instance must be reachable as soon as the component is
    // added.
    EXPECT_EQ(LevelBound::Instance(), bound);

    struct Case {
        std::string name;
        Vector3 pos;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"centre", {0, 0, 0}, true},
        {"near every corner", {11.99f, -19.99f, 0}, true},
        {"far in front of the plane", {3, 4, -500}, true},
        {"on the left edge", {-12, 0, 0}, false},
        {"on the right edge", {12, 0, 0}, false},
        {"on the bottom edge", {0, -20, 0}, false},
        {"on the top edge", {0, 20, 0}, false},
        {"past the right edge", {12.5f, 0, 0}, false},
        {"above the top", {0, 21, 0}, false},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(bound->InLevelBound(c.pos), c.inside) << c.name;
    }
}

} // namespace
} // namespace game
