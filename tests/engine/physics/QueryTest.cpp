// Sphere casts along a beam and overlap queries.

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Reduces query results to object names so that they can be compared with plain lists.
class Queries : public PhysicsTest {
protected:
    // Keeps order and repeats, so comparing the names also checks the sorting and that nothing is
    // returned twice.
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits)
    {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.gameObject()->name);
        return out;
    }
    std::vector<std::string> Names(const std::vector<Collider*>& colliders)
    {
        std::vector<std::string> out;
        for (const Collider* c : colliders) out.push_back(c->gameObject().name);
        return out;
    }
};

// Objects are made out of distance order, so creation order cannot pass for sorting by distance.
// The last three lie off the beam: Behind is at its back, Aside is 3 units from the axis, and
// Beyond would first touch at 11, past the reach of 10.
TEST_F(Queries, SphereCastReturnsEverythingAlongTheBeamByDistanceTriggersIncluded)
{
    Circle(Make("Start", {0.2f, 0, 0}, Body::None, false), 0.3f, true);
    Circle(Make("Far", {5, 0, 0}, Body::None, false), 0.5f);
    Box(Make("Near", {2, 0, 0}, Body::None, false), {1, 1}, true);
    Capsule(Make("Last", {8, 0.6f, 0}, Body::None, false), 0.25f, 2.0f, CapsuleDirection::Y);
    Circle(Make("Behind", {-3, 0, 0}, Body::None, false), 0.5f);
    Circle(Make("Aside", {5, 3, 0}, Body::None, false), 0.5f);
    Circle(Make("Beyond", {12, 0, 0}, Body::None, false), 0.5f);
    Step();

    // The cast starts at z = 1 while the colliders sit at z = 0. In full 3D the sphere would miss
    // Start (about 1.02 apart, radii adding up to 0.8), so this also checks that depth is ignored.
    const std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0, 1}, 0.5f, {1, 0, 0}, 10.0f);
    const std::vector<std::string> order {"Start", "Near", "Far", "Last"};
    ASSERT_EQ(Names(hits), order);
    // A collider already touched at the start has no surface point to report: it gets distance 0,
    // the cast's origin as its point and the reversed direction as its normal.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector3(0, 0, 1));
    EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
    // The distance is how far the sphere's centre travels: the box face is at 1.5, less the radius
    // 0.5, gives 1.
    EXPECT_NEAR(hits[1].distance, 1.0f, 1e-5f);
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5f);
    // The hit point keeps the z of the cast, not that of the collider.
    EXPECT_EQ(hits[1].point.z, 1.0f);
    // 5 less the two radii of 0.5.
    EXPECT_NEAR(hits[2].distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hits[2].point.x, 4.5f, 1e-5f);
    // The capsule's straight part spans y from -0.15 to 1.35 and so crosses the beam, which meets
    // its side at 7.75; less 0.5 gives 7.25.
    EXPECT_NEAR(hits[3].distance, 7.25f, 1e-4f);
    EXPECT_EQ(hits[3].transform(), &hits[3].gameObject()->transform());
}

// Five equal circles share one spot, so nothing but the tie rule can decide their order.
TEST_F(Queries, EqualDistancesComeInCreationOrder)
{
    std::vector<SphereCollider*> made;
    const std::vector<std::string> names {"c1", "c2", "c3", "c4", "c5"};
    for (const std::string& n : names) made.push_back(Circle(Make(n, {4, 0, 0}, Body::None, false), 0.5f));
    // Shuffle the simulation's own order: disable and re-enable two of them.
    made[1]->SetEnabled(false);
    // If ties followed the order of enabling, c2 and c1 would now come last, in that order.
    made[0]->SetEnabled(false);
    made[1]->SetEnabled(true);
    made[0]->SetEnabled(true);
    Step();
    // All five are met at distance 3.
    EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10.0f)), names);
    // Ties at the start too.
    EXPECT_EQ(Names(Physics::SphereCastAll({4, 0, 0}, 0.1f, {1, 0, 0}, 1.0f)), names);
    EXPECT_EQ(Names(Physics::OverlapSphere({4, 0, 0}, 0.1f)), names);
}

// One row of the table below; expected lists the names in order of distance, and name is printed
// when the row fails.
struct CastCase {
    const char* name;
    Vector3 origin;
    float radius;
    Vector3 direction;
    float maxDistance;
    int32_t layerMask;
    std::vector<std::string> expected;
};

// Runs a table of casts against a turned wall, a trigger on layer 8 and a post, then checks the
// details of one hit and the variant that fills a given vector.
TEST_F(Queries, CastLimitsMasksAndDirections)
{
    GameObject* wall = Make("Wall", {3, 0, 0}, Body::None, false);
    wall->transform().SetRotation(Quaternion::Euler(0, 0, 45));
    Box(wall, {1, 1});
    GameObject* ghost = Make("Ghost", {6, 0, 0}, Body::None, false);
    ghost->layer = 8;
    Circle(ghost, 0.5f, true);
    Circle(Make("Post", {0, 4, 0}, Body::None, false), 0.5f);
    Step();
    const float inf = std::numeric_limits<float>::infinity();
    const float diagonal = std::sqrt(0.5f); // half the turned box's width along x
    // The limits come from the touch distances. The ghost is met at 6 - 0.5 - 0.5 = 5, so 4.9
    // misses and 5.0, being inclusive, hits. The wall is met at about 1.793, so 1.693 falls 0.1
    // short. The post's edge is 0.5 from its axis: a ray at x = 0.6 passes it, while a radius of
    // 0.2 reaches it. A zero direction or negative reach still returns what the start touches, but
    // a negative radius or a NaN origin returns nothing.
    const CastCase cases[] = {
        {"everything ahead", {0, 0, 0}, 0.5f, {1, 0, 0}, inf, Physics::AllLayers, {"Wall", "Ghost"}},
        {"a longer direction is the same", {0, 0, 0}, 0.5f, {7, 0, 0}, inf, Physics::AllLayers, {"Wall", "Ghost"}},
        {"the mask leaves layer 8 out", {0, 0, 0}, 0.5f, {1, 0, 0}, inf, ~(1 << 8), {"Wall"}},
        {"only layer 8", {0, 0, 0}, 0.5f, {1, 0, 0}, inf, 1 << 8, {"Ghost"}},
        {"stops short of the ghost", {0, 0, 0}, 0.5f, {1, 0, 0}, 4.9f, Physics::AllLayers, {"Wall"}},
        {"reaches the ghost exactly", {0, 0, 0}, 0.5f, {1, 0, 0}, 5.0f, Physics::AllLayers, {"Wall", "Ghost"}},
        {"stops short of the turned wall", {0, 0, 0}, 0.5f, {1, 0, 0}, 2.4f - diagonal, Physics::AllLayers, {}},
        {"up the y axis", {0, 0, 0}, 0.5f, {0, 1, 0}, 10.0f, Physics::AllLayers, {"Post"}},
        {"backwards finds nothing", {0, 0, 0}, 0.5f, {-1, 0, 0}, 10.0f, Physics::AllLayers, {}},
        {"a thin ray slips past the post", {0.6f, 0, 0}, 0.0f, {0, 1, 0}, 10.0f, Physics::AllLayers, {}},
        {"a fat one does not", {0.6f, 0, 0}, 0.2f, {0, 1, 0}, 10.0f, Physics::AllLayers, {"Post"}},
        {"zero direction: only the start", {3, 0.5f, 0}, 0.1f, {0, 0, 0}, 10.0f, Physics::AllLayers, {"Wall"}},
        {"negative reach: only the start", {6, 0, 0}, 0.1f, {1, 0, 0}, -1.0f, Physics::AllLayers, {"Ghost"}},
        {"bad radius", {0, 0, 0}, -1.0f, {1, 0, 0}, 10.0f, Physics::AllLayers, {}},
        {"bad origin", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 0.5f, {1, 0, 0}, 10.0f, Physics::AllLayers, {}},
    };
    for (const CastCase& c : cases) {
        EXPECT_EQ(Names(Physics::SphereCastAll(c.origin, c.radius, c.direction, c.maxDistance, c.layerMask)), c.expected)
            << c.name;
    }
    // The turned wall's corner points at the origin.
    const std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0});
    ASSERT_FALSE(hits.empty());
    // About 1.793 for the distance; the point is one radius further, at 2.293, on the wall itself.
    EXPECT_NEAR(hits[0].distance, 3.0f - diagonal - 0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 3.0f - diagonal, 1e-4f);

    // Seven stale entries show that the call shrinks the vector to its two hits and leaves none of
    // the old contents counted.
    std::vector<RaycastHit> reused(7);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {1, 0, 0}, reused), 2);
    EXPECT_EQ(reused.size(), 2u);
}

TEST_F(Queries, BeamStepsFindTheFirstTargetLikeALaser)
{
    // A beam traced in 0.5-unit casts, as the laser does, stops at the first step that touches.
    Circle(Make("Target", {3.2f, 0, 0}, Body::Dynamic, false), 0.5f);
    Step();
    Vector3 point {0, 0, 0};
    int steps = 0;
    // Each cast begins where the last one ended, so the beam has no gaps. The cast from 1.5 ends
    // at 2.0, still short of 2.2, and the one from 2.0 reaches 2.5. The limit of 20 ends the loop
    // if nothing is ever hit.
    while (steps < 20 && Physics::SphereCastAll(point, 0.5f, {1, 0, 0}, 0.5f).empty()) {
        point += Vector3(0.5f, 0, 0);
        ++steps;
    }
    // Reaches within 1 unit of the target's centre at x = 2.2: the cast from 2.0 touches.
    EXPECT_EQ(steps, 4);
}

TEST_F(Queries, OverlapsSeeEnabledCollidersTriggersIncludedInCreationOrder)
{
    Circle(Make("Coin", {1, 0, 0}, Body::None, false), 0.25f, true);
    GameObject* crate = Make("Crate", {0, 1, 0}, Body::None, false);
    crate->layer = 3;
    // Spans x from -0.5 to 0.5 and y from 0.5 to 1.5, so its lower right corner is exactly the
    // centre of the turned box used below.
    Box(crate, {1, 1});
    SphereCollider* off = Circle(Make("Off", {0, 0, 0}, Body::None, false), 0.5f);
    // Off and Sleeper lie right at the centre of the queries, so they would show up in every
    // sphere result if disabled colliders or inactive objects counted.
    off->SetEnabled(false);
    GameObject* sleeper = Make("Sleeper", {0, 0, 0}, Body::None, false);
    Circle(sleeper, 0.5f);
    sleeper->SetActive(false);
    Capsule(Make("Rod", {-1.2f, 0, 0}, Body::None, false), 0.25f, 2.0f, CapsuleDirection::X);

    // Measured from the origin, the coin begins at 0.75, the crate at 0.5 and the rod's end at
    // 0.2. A radius of 0.8 therefore finds all three, and 0.7 loses the coin.
    const std::vector<std::string> all {"Coin", "Crate", "Rod"};
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.8f)), all);
    // The mask clears only bit 3, the crate's layer.
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.8f, ~(1 << 3))), (std::vector<std::string> {"Coin", "Rod"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.7f)), (std::vector<std::string> {"Crate", "Rod"}));
    // A thin box turned 45 degrees reaches the coin and the crate's corner but not the rod.
    EXPECT_EQ(Names(Physics::OverlapBox({0.5f, 0.5f, 0}, {1.0f, 0.05f, 1}, Quaternion::Euler(0, 0, -45))),
              (std::vector<std::string> {"Coin", "Crate"}));
    // Negative sizes give an empty result.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {-1, 1, 1}).empty());
}

// Follows one collider through each kind of change to pin down which ones queries see at once and
// which wait for a sync, a step or a new frame. Every check relies on the state left by the one
// before.
TEST_F(Queries, QueriesReadTheLastStepUntilTheyAreToldOtherwise)
{
    GameObject* mover = Make("Mover", {0, 0, 0}, Body::None, false);
    SphereCollider* c = Circle(mover, 0.5f);
    Step();
    mover->transform().SetPosition({10, 0, 0});
    // Moved by its transform after the step: still seen where the step left it...
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    Physics::SyncTransforms();
    // ...until told to look again.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    // The move is complete: the collider is gone from the old place and found at the new one.
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);

    // A reshape or a disable shows at once.
    c->SetRadius(2.0f);
    // The new radius reaches x = 12; the old one ended at 10.5, well short of this query.
    EXPECT_EQ(Physics::OverlapSphere({11.8f, 0, 0}, 0.1f).size(), 1u);
    c->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 0.1f).empty());
    c->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);

    // A new frame without a step reads everything afresh.
    mover->transform().SetPosition({20, 0, 0});
    // 0.001 s is too short to fill a 0.02 s fixed step, so this frame passes without one.
    world.Tick(0.001f);
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);

    // A destroyed collider stops showing once its destruction takes effect.
    Destroy(mover);
    // Destroy only marks the object until the frame ends, so the query still finds it here.
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
    world.Tick(0.001f);
    EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 0.1f).empty());
}

} // namespace
} // namespace physics_test
