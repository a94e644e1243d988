// The frame every spawn pattern shares: when the bullets of a burst appear
// (the first inside the firing call; zero intervals in one frame or one a
// frame, as each kind says), the count asked anew at every step, a burst of 0,
// a bullet the creator could not make, and the load-time checks of the
// patterns' designer values.

#include "tests/game/Shooters/SpawnerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/BulletSpawners/DistanceScatterSpawner.h"
#include "game/Shooters/BulletSpawners/EnemySectorScatterSpawner.h"
#include "game/Shooters/BulletSpawners/EnemySectorSpawner.h"
#include "game/Shooters/BulletSpawners/IdleSpawner.h"
#include "game/Shooters/BulletSpawners/NearEnemySpawner.h"
#include "game/Shooters/BulletSpawners/RoundOffsetSpawner.h"
#include "game/Shooters/BulletSpawners/RoundScatterSpawner.h"
#include "game/Shooters/BulletSpawners/RoundSpawner.h"
#include "game/Shooters/BulletSpawners/SectorScatterSpawner.h"
#include "game/Shooters/BulletSpawners/SectorSpawner.h"
#include "game/Shooters/BulletSpawners/SphereSpawner.h"
#include "game/Shooters/BulletSpawners/SurroundSpawner.h"

namespace game::spawner_test {
namespace {

// Fires the patterns of one table through the shared fixture and compares the frames their bullets
// appear in with a small model of the wait rules, then loads the same kinds from JSON text to
// check defaults, written keys and refused values. A burst test builds a shooter, fires it, ticks
// until the world runs no routine and reads the noted poses. The world, the owner and the frame
// count last for a whole test, so a loop that makes bullets must call Forget before its next turn.
// The data tests use an AssetDatabase and no world.
struct Kind {
    const char* name;
    // A zero interval makes the whole burst in one frame (else one bullet a frame).
    bool sameFrame;
    // Bullets per counted step: a pair for the sphere, a volley (one enemy in reach here) for NearEnemy.
    int perStep;
    // Builds a new pattern at every call, so a count or interval set for one turn of a loop can't
    // leak into the next.
    std::shared_ptr<BulletSpawner> (*make)(int count, float interval);
};

// Gives the kinds one common signature: MakePattern returns a pointer to the concrete kind, and
// the conversion to the base pointer here is what lets the address fit Kind::make.
template <class K>
std::shared_ptr<BulletSpawner> AsPattern(int count, float interval)
{
    return MakePattern<K>(count, interval);
}

// The two flags of a row feed Expected, so they must match the kind's real wait rule. The load
// tests further down keep their own lists; a new kind needs a row in those as well.
const Kind kKinds[] = {
    {"DirectSpawner", false, 1, &AsPattern<DirectSpawner>},
    {"EnemySectorScatterSpawner", false, 1, &AsPattern<EnemySectorScatterSpawner>},
    {"EnemySectorSpawner", false, 1, &AsPattern<EnemySectorSpawner>},
    {"IdleSpawner", false, 1, &AsPattern<IdleSpawner>},
    {"NearEnemySpawner", false, 1, &AsPattern<NearEnemySpawner>},
    {"SectorScatterSpawner", true, 1, &AsPattern<SectorScatterSpawner>},
    {"SectorSpawner", true, 1, &AsPattern<SectorSpawner>},
    {"DistanceScatterSpawner", true, 1, &AsPattern<DistanceScatterSpawner>},
    {"RoundOffsetSpawner", true, 1, &AsPattern<RoundOffsetSpawner>},
    {"RoundScatterSpawner", true, 1, &AsPattern<RoundScatterSpawner>},
    {"RoundSpawner", true, 1, &AsPattern<RoundSpawner>},
    {"SphereSpawner", true, 2, &AsPattern<SphereSpawner>},
    {"SurroundSpawner", true, 1, &AsPattern<SurroundSpawner>},
};

// With dt 0.02 a 0.05 s wait ends in the third frame after it began.
constexpr float kInterval = 0.05f;
// Kept by hand, so it must follow any change of kInterval or kFrame: two frames give 0.04 s, short
// of 0.05, and the third reaches 0.06.
constexpr int kFramesPerInterval = 3;

// Adds targets to the base fixture, because a kind that aims at something needs it in the level
// before the first shot.
class SpawnerFrame : public SpawnerTest {
protected:
    SpawnerFrame()
    {
        // Something for every kind to aim at: the player, and one enemy in NearEnemy's reach.
        SetPlayer(Vector3{0.0f, -6.0f, 0.0f});
        // The owner stands at (1, 2), so this enemy is about 2.24 away, well inside the default
        // MaxAvailableDistance of 12. Another enemy in reach could enlarge NearEnemy's volley, and
        // its perStep of 1 would no longer hold.
        AddEnemy(Vector3{2.0f, 0.0f, 0.0f});
    }

    // Keeps the order in which the bullets were finished, so comparing the result with a list
    // checks the order and the number of bullets as well as the frames.
    std::vector<int> Frames() const
    {
        std::vector<int> frames;
        for (const Pose& pose : poses) frames.push_back(pose.frame);
        return frames;
    }
};

// When each bullet of a burst of `steps` appears, and the frame the burst ends in.
struct Timeline {
    // One entry per bullet, so bullets made together repeat the number: three in the firing call
    // are 0, 0, 0.
    std::vector<int> frames;
    // Comparable with what RunToEnd returns: the frame in which the routine is gone, which can be
    // later than the last bullet's frame.
    int end = 0;
};

// The model the real bursts are measured against. For 3 steps at 0.05 s a one-bullet kind gives
// frames 0, 3, 6 and ends in 9; the sphere makes 6 bullets in frames 0, 3, 6, 9, 12, 15 and ends
// in 18.
Timeline Expected(const Kind& kind, int steps, float interval)
{
    Timeline t;
    const int bullets = steps * kind.perStep;
    if (interval > 0.0f) {
        // Every bullet but the sphere's is followed by a wait; the sphere waits after each of a pair too.
        for (int b = 0; b < bullets; ++b) t.frames.push_back(b * kFramesPerInterval);
        // Not (bullets - 1) intervals: the wait after the last bullet counts too, so the burst
        // outlives that bullet by three frames.
        t.end = bullets * kFramesPerInterval;
    } else if (kind.sameFrame) {
        // The burst is over before the firing call returns, so RunToEnd has nothing to tick and
        // the frame count stays 0.
        t.frames.assign(bullets, 0);
        t.end = 0;
    } else {
        for (int b = 0; b < bullets; ++b) t.frames.push_back(b);
        // One frame past the last bullet, since that bullet is followed by a one-frame wait as
        // well: bullets in 0, 1, 2 and the end in 3.
        t.end = bullets;
    }
    return t;
}

TEST_F(SpawnerFrame, EachKindPlacesItsBulletsInTheFramesItsWaitRuleGives)
{
    for (const Kind& kind : kKinds) {
        for (const float interval : {0.0f, kInterval}) {
            SCOPED_TRACE(std::string(kind.name) + " interval " + std::to_string(interval));
            std::shared_ptr<Shooter> shooter = MakeShooter(kind.make(3, interval));
            Fire(*shooter);
            EXPECT_GE(Made(), 1) << "the first bullet exists when the firing call returns";
            const int end = RunToEnd();
            const Timeline expected = Expected(kind, 3, interval);
            EXPECT_EQ(Frames(), expected.frames);
            EXPECT_EQ(end, expected.end);
            // Resets the frame count to 0, from which Expected counts, and drops the old poses,
            // which would otherwise stand in front of the next kind's.
            Forget();
        }
    }
}

TEST_F(SpawnerFrame, DirectSpawnerWithZeroIntervalFiresOnceInTheCallAndOnceInEachOfTheNextTwoFrames)
{
    std::shared_ptr<Shooter> shooter = MakeShooter(MakePattern<DirectSpawner>(3, 0.0f));
    Fire(*shooter);
    EXPECT_EQ(Made(), 1);
    Tick();
    EXPECT_EQ(Made(), 2);
    Tick();
    EXPECT_EQ(Made(), 3);
    // The wait after the third bullet runs out in this frame; the burst finds no step left and
    // ends without another bullet.
    Tick();
    EXPECT_EQ(Made(), 3);
    EXPECT_FALSE(BurstRunning());
}

TEST_F(SpawnerFrame, ACountOfZeroMakesNothingAndEndsInsideStartSpawn)
{
    for (const Kind& kind : kKinds) {
        for (const float interval : {0.0f, kInterval}) {
            SCOPED_TRACE(std::string(kind.name) + " interval " + std::to_string(interval));
            std::shared_ptr<BulletSpawner> pattern = kind.make(0, interval);
            std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
            // Called on the pattern itself and followed by no tick, so the checks below see the
            // state at the moment StartSpawn returns. With no bullet made and no frame passed, the
            // loop needs no Forget.
            pattern->StartSpawn(*shooter);
            EXPECT_EQ(Made(), 0);
            EXPECT_FALSE(BurstRunning());
        }
    }
}

// A modifier of the shooter's count chain made from a lambda (kept for removal by the test).
Processer<int>::Modifier CountModifier(std::function<int(int)> f) { return Processer<int>::Modifier(std::move(f)); }

// The change comes from the hook that runs as soon as a bullet is finished, inside the firing
// call. For a kind that makes its whole burst in that call, a count read once up front would still
// give 3 steps and fail here.
TEST_F(SpawnerFrame, TheCountIsAskedAnewAtEveryStepSoAChainChangedMidBurstChangesTheBurst)
{
    struct Change {
        const char* name;
        std::function<int(int)> modifier; // added when the first bullet is finished
        // With 2 added, the 3 becomes 5 and two more steps follow. With 1, the step already made
        // uses up the count and the burst stops; the sphere then has 2 bullets.
        int steps;                        // the burst's length in steps from a ShootCount of 3
    };
    const Change changes[] = {
        {"adds 2", [](int n) { return n + 2; }, 5},
        {"drops to 1", [](int) { return 1; }, 1},
    };
    for (const Change& change : changes) {
        for (const Kind& kind : kKinds) {
            for (const float interval : {0.0f, kInterval}) {
                SCOPED_TRACE(std::string(change.name) + ", " + kind.name + " interval " + std::to_string(interval));
                std::shared_ptr<Shooter> shooter = MakeShooter(kind.make(3, interval));
                Processer<int>& chain = *shooter->BulletCountPropertyProcessor;
                // Holds references to this turn's chain and change, so it must not outlive them;
                // Forget empties the hook before the shooter goes out of scope.
                owner->onBullet = [&chain, &change](int index) {
                    // Added once only. Adding 2 again at every bullet would raise the count faster
                    // than bullets are made, and the burst would never end.
                    if (index == 0) chain.AddProcessor(CountModifier(change.modifier));
                };
                Fire(*shooter);
                RunToEnd();
                // The sphere's first pair is under way when the chain changes: it finishes that pair.
                EXPECT_EQ(Made(), change.steps * kind.perStep);
                Forget();
            }
        }
    }
}

TEST_F(SpawnerFrame, AStepWhoseBulletCouldNotBeMadePlacesNothingButTheBurstStillCountsAndWaits)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::shared_ptr<Shooter> shooter = MakeShooter(kind.make(3, kInterval));
        // The template chain yields no template for the second bullet asked for.
        int asked = 0;
        // The counter is compared before it is raised, so the calls see 0, 1, 2 and the second one
        // gets null. This relies on the template being asked for once per bullet.
        shooter->BulletObjProcessor->AddProcessor(Processer<const GameObject*>::Modifier(
            [&asked](const GameObject* t) -> const GameObject* { return asked++ == 1 ? nullptr : t; }));
        Fire(*shooter);
        const int end = RunToEnd();

        Timeline expected = Expected(kind, 3, kInterval);
        // Takes out the second bullet and leaves the others where they were: 0, 3, 6 becomes 0, 6,
        // and the sphere's list becomes 0, 6, 9, 12, 15.
        expected.frames.erase(expected.frames.begin() + 1);
        EXPECT_EQ(Frames(), expected.frames);
        // The unchanged end shows that the failed step kept its wait; had it been skipped, the
        // burst would end three frames sooner.
        EXPECT_EQ(end, expected.end);
        Forget();
    }
}

TEST_F(SpawnerFrame, AFiringWithoutOwnerOrOnAnInactiveOwnerIsRefusedWithAnErrorLine)
{
    LogCapture log;
    std::shared_ptr<BulletSpawner> pattern = MakePattern<RoundSpawner>(4, 0.0f);
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    // Only the owner link is cut. The per-bullet hook still points at the fixture's owner, so a
    // bullet made in spite of the refusal would show up in Made.
    shooter->iShooterOwner = nullptr;
    pattern->StartSpawn(*shooter);
    EXPECT_EQ(Made(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no owner"));

    shooter->iShooterOwner = owner;
    owner->gameObject().SetActive(false);
    // Drops the first refusal's line, so that the count of one error below belongs to the inactive
    // owner alone.
    log.Clear();
    pattern->StartSpawn(*shooter);
    EXPECT_EQ(Made(), 0);
    EXPECT_FALSE(BurstRunning());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SpawnerFrame, ABurstOutlivesItsShootersHolderAndEndsWithItsOwnersObject)
{
    std::shared_ptr<Shooter> shooter = MakeShooter(MakePattern<RoundSpawner>(5, kInterval));
    // Watches without holding. The fixture keeps the pattern and the configuration alive but not
    // the shooter, so this can expire once the burst and the bullets are gone.
    const std::weak_ptr<Shooter> watch = shooter;
    int asked = 0;
    // Counts template requests instead of finished bullets, because the list of bullets goes away
    // with the owner while this counter stays readable.
    shooter->BulletObjProcessor->AddProcessor(Processer<const GameObject*>::Modifier([&asked](const GameObject* t) {
        ++asked;
        return t;
    }));
    Fire(*shooter);
    shooter.reset(); // the weapon let its shooter go mid-burst
    Tick(kFramesPerInterval);
    // One request in the firing call and one in frame 3: the burst went on after the test gave up
    // its pointer.
    EXPECT_EQ(asked, 2);

    // The owner goes, and with it the burst; the bullets go too, so nothing else holds the shooter.
    const std::vector<Ref<GameObject>> bullets = owner->made;
    // The bullet list is a member of the owner's component, which is why it was copied before this
    // call.
    Destroy(&owner->gameObject());
    for (const Ref<GameObject>& bullet : bullets) Destroy(bullet.Get());
    owner = nullptr;
    // Ticks the world directly, since the fixture's Tick would read the list through the owner
    // pointer, now null. Nine frames, 4 to 12, would cover the three bullets still due in 6, 9 and
    // 12, so a burst that lived on would be noticed.
    for (int i = 0; i < kFramesPerInterval * 3; ++i) world.Tick(kFrame);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(BurstRunning());
    EXPECT_TRUE(watch.expired()) << "the ended burst let its shooter go";
}

TEST_F(SpawnerFrame, TwoBurstsOfOneShooterRunSideBySide)
{
    std::shared_ptr<Shooter> shooter = MakeShooter(MakePattern<IdleSpawner>(2, kInterval));
    Fire(*shooter);
    Fire(*shooter);
    EXPECT_EQ(Made(), 2);
    RunToEnd();
    // Each burst keeps its own progress and wait. Had the second firing replaced the first, only
    // one bullet would follow in frame 3.
    EXPECT_EQ(Frames(), (std::vector<int>{0, 0, 3, 3}));
}

// --- Designer data ------------------------------------------------------------------------

TEST(SpawnerData, EveryKindLoadsByItsNameWithItsDefaults)
{
    AssetDatabase database;
    struct Case {
        const char* kind;
        float interval;
    };
    const Case cases[] = {
        {"DirectSpawner", 0.05f},          {"EnemySectorScatterSpawner", 0.05f}, {"EnemySectorSpawner", 0.05f},
        {"IdleSpawner", 0.05f},            {"NearEnemySpawner", 0.05f},          {"SectorScatterSpawner", 0.05f},
        {"SectorSpawner", 0.05f},          {"DistanceScatterSpawner", 0.0f},     {"RoundOffsetSpawner", 0.05f},
        {"RoundScatterSpawner", 0.0f},     {"RoundSpawner", 0.05f},              {"SphereSpawner", 0.05f},
        {"SurroundSpawner", 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string text = std::string("{ \"type\": \"") + c.kind + "\" }";
        const std::shared_ptr<const BulletSpawner> pattern = database.LoadFromText<BulletSpawner>(text, "test.json");
        // Must stop the test on null, as the lines below dereference the pattern.
        ASSERT_NE(pattern, nullptr);
        // Dereferencing the base pointer makes typeid give the type actually built, which proves
        // that the name in the text chose the class.
        EXPECT_EQ(ReadableTypeName(typeid(*pattern)), c.kind);
        EXPECT_EQ(pattern->SpawnTarget, Shooter::Target::NearestEnemy);
        EXPECT_EQ(pattern->ShootCount, 1);
        WriteContext writeContext;
        // Reading the interval from the written form lets one loop check it through the base
        // pointer, whatever the concrete kind is.
        const Json written = WriteKind<BulletSpawner>(*pattern, writeContext);
        EXPECT_FLOAT_EQ(written.at("ShootInterval").get<float>(), c.interval);
    }
    EXPECT_FALSE(database.HasErrors());
}

// Each kind's own designer fields in their written order with their defaults,
// after the two every pattern has. A kind must offer no field of a kind it
// merely resembles: a designer's file written for one would load into the other.
struct OwnFields {
    const char* kind;
    // In the order the keys are written. Every default is held as a float so that one table serves
    // all; the count MaxTargetCount is compared as 3.0 too.
    std::vector<std::pair<std::string, float>> fields;
};

// Shared by the next two tests: one checks names, order and defaults, the other uses just the
// names to build bad files. The table is built at the first call and lives to the end of the
// program, so the reference stays valid.
const std::vector<OwnFields>& EveryKindsFields()
{
    static const std::vector<OwnFields> table = {
        {"DirectSpawner", {{"ShootInterval", 0.05f}, {"RandomRange", 0.0f}}},
        {"EnemySectorScatterSpawner", {{"biasAngle", 15.0f}, {"ShootInterval", 0.05f}}},
        {"EnemySectorSpawner", {{"biasAngle", 15.0f}, {"ShootInterval", 0.05f}, {"OffsetAngle", 0.0f}}},
        {"IdleSpawner", {{"ShootInterval", 0.05f}, {"RandomRange", 0.0f}}},
        {"NearEnemySpawner",
         {{"biasAngle", 15.0f},
          {"ShootInterval", 0.05f},
          {"MaxAvailableDistance", 12.0f},
          {"MaxTargetCount", 3.0f},
          {"StartOffset", 0.0f}}},
        {"SectorScatterSpawner", {{"biasAngle", 15.0f}, {"ShootInterval", 0.05f}}},
        {"SectorSpawner", {{"biasAngle", 15.0f}, {"ShootInterval", 0.05f}}},
        {"DistanceScatterSpawner", {{"MaxDistance", 0.0f}, {"ShootInterval", 0.0f}}},
        {"RoundOffsetSpawner", {{"AngleOffset", 0.0f}, {"ShootInterval", 0.05f}, {"Offset", 2.0f}}},
        {"RoundScatterSpawner", {{"MaxDistance", 0.0f}, {"ShootInterval", 0.0f}}},
        {"RoundSpawner", {{"AngleOffset", 0.0f}, {"DistanceOffset", 0.0f}, {"ShootInterval", 0.05f}}},
        {"SphereSpawner", {{"AngleOffset", 0.0f}, {"ShootInterval", 0.05f}, {"Offset", 2.0f}}},
        {"SurroundSpawner", {{"AngleOffset", 0.0f}, {"DistanceOffset", 0.0f}, {"ShootInterval", 0.05f}}},
    };
    return table;
}

TEST(SpawnerData, EveryKindWritesExactlyItsOwnFieldsInOrderWithTheirDefaults)
{
    AssetDatabase database;
    for (const OwnFields& kind : EveryKindsFields()) {
        SCOPED_TRACE(kind.kind);
        const std::string text = std::string("{ \"type\": \"") + kind.kind + "\" }";
        const std::shared_ptr<const BulletSpawner> pattern = database.LoadFromText<BulletSpawner>(text, "test.json");
        ASSERT_NE(pattern, nullptr);
        WriteContext writeContext;
        const Json written = WriteKind<BulletSpawner>(*pattern, writeContext);

        std::vector<std::string> keys;
        for (const auto& item : written.items()) keys.push_back(item.key());
        std::vector<std::string> expected = {"type", "SpawnTarget", "ShootCount"};
        for (const auto& field : kind.fields) expected.push_back(field.first);
        // Comparing whole lists catches a missing, an extra and a moved key alike. For IdleSpawner
        // the list is type, SpawnTarget, ShootCount, ShootInterval, RandomRange.
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(written.value("SpawnTarget", Json()), Json("NearestEnemy"));
        for (const auto& field : kind.fields) {
            // Stops before the lookup below, which would throw on a missing key.
            ASSERT_TRUE(written.contains(field.first)) << field.first;
            EXPECT_FLOAT_EQ(written.at(field.first).get<float>(), field.second) << field.first;
        }
    }
    EXPECT_FALSE(database.HasErrors());
}

TEST(SpawnerData, EveryFieldOfEveryKindRefusesAValueItsRuleForbids)
{
    for (const OwnFields& kind : EveryKindsFields()) {
        for (const auto& field : kind.fields) {
            // Counts refuse negatives; every other value refuses infinity, and a wait a negative time.
            const bool isCount = field.first == "MaxTargetCount";
            const bool isWait = field.first == "ShootInterval";
            std::vector<std::pair<std::string, std::string>> bad; // (value, reason)
            if (isCount) {
                // The nearest whole numbers outside the range on either side, so a limit that is
                // off by one is caught.
                bad.emplace_back("-1", "must be between 0 and 10000");
                bad.emplace_back("10001", "must be between 0 and 10000");
            } else {
                // Infinity is given as quoted text because JSON has no number for it. The wait's
                // reason contains the shorter one, so the longer text is needed to tell the two
                // rules apart.
                bad.emplace_back("\"inf\"", isWait ? "must be a finite number >= 0" : "must be a finite number");
                bad.emplace_back("\"-inf\"", isWait ? "must be a finite number >= 0" : "must be a finite number");
                // Only a wait gets this value, since a negative finite number is legal for offsets
                // and distances.
                if (isWait) bad.emplace_back("-0.1", "must be a finite number >= 0");
            }
            for (const auto& [value, reason] : bad) {
                const std::string text =
                    std::string("{ \"type\": \"") + kind.kind + "\", \"" + field.first + "\": " + value + " }";
                SCOPED_TRACE(text);
                // A fresh database for each value, so the single error expected below can't come
                // from an earlier one.
                AssetDatabase database;
                EXPECT_EQ(database.LoadFromText<BulletSpawner>(text, "assets/spawners/bad.json"), nullptr);
                ASSERT_EQ(database.Errors().size(), 1u);
                const AssetError& error = database.Errors().front();
                EXPECT_EQ(error.Pointer(), "/" + field.first);
                EXPECT_NE(error.Reason().find(reason), std::string::npos) << error.Reason();
            }
        }
    }
}

// Adds to the field-by-field test what its table can't reach: the fields every pattern shares, a
// target name that doesn't exist, a key RoundSpawner doesn't have and an unknown type. It also
// checks that the file name handed to the loader comes back in the error.
TEST(SpawnerData, BadValuesAreRefusedAtLoadNamingTheFieldAndTheRule)
{
    struct Case {
        const char* json;
        const char* pointer;
        // Looked for inside the reported reason, so a row may give just the part that matters.
        const char* reason;
    };
    const Case cases[] = {
        {R"({ "type": "RoundSpawner", "ShootCount": -1 })", "/ShootCount", "must be between 0 and 10000, got -1"},
        {R"({ "type": "RoundSpawner", "ShootCount": 300000 })", "/ShootCount", "must be between 0 and 10000, got 300000"},
        {R"({ "type": "DirectSpawner", "ShootInterval": -0.1 })", "/ShootInterval", "must be a finite number >= 0"},
        {R"({ "type": "SphereSpawner", "ShootInterval": "inf" })", "/ShootInterval", "must be a finite number >= 0"},
        {R"({ "type": "DirectSpawner", "RandomRange": "inf" })", "/RandomRange", "must be a finite number"},
        {R"({ "type": "NearEnemySpawner", "MaxAvailableDistance": "-inf" })", "/MaxAvailableDistance", "must be a finite number"},
        {R"({ "type": "NearEnemySpawner", "StartOffset": "inf" })", "/StartOffset", "must be a finite number"},
        {R"({ "type": "NearEnemySpawner", "MaxTargetCount": -2 })", "/MaxTargetCount", "must be between 0 and 10000"},
        {R"({ "type": "DistanceScatterSpawner", "MaxDistance": "inf" })", "/MaxDistance", "must be a finite number"},
        {R"({ "type": "RoundScatterSpawner", "MaxDistance": "-inf" })", "/MaxDistance", "must be a finite number"},
        {R"({ "type": "RoundOffsetSpawner", "Offset": "inf" })", "/Offset", "must be a finite number"},
        {R"({ "type": "RoundSpawner", "DistanceOffset": "inf" })", "/DistanceOffset", "must be a finite number"},
        {R"({ "type": "SurroundSpawner", "AngleOffset": "inf" })", "/AngleOffset", "must be a finite number"},
        {R"({ "type": "SectorSpawner", "biasAngle": "-inf" })", "/biasAngle", "must be a finite number"},
        {R"({ "type": "EnemySectorSpawner", "OffsetAngle": "inf" })", "/OffsetAngle", "must be a finite number"},
        {R"({ "type": "IdleSpawner", "SpawnTarget": "Everyone" })", "/SpawnTarget", "unknown value"},
        {R"({ "type": "RoundSpawner", "Count": 3 })", "/Count", ""},
        {R"({ "type": "SpiralSpawner" })", "/type", "unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AssetDatabase database;
        EXPECT_EQ(database.LoadFromText<BulletSpawner>(c.json, "assets/spawners/bad.json"), nullptr);
        ASSERT_EQ(database.Errors().size(), 1u);
        const AssetError& error = database.Errors().front();
        EXPECT_EQ(error.File(), "assets/spawners/bad.json");
        EXPECT_EQ(error.Pointer(), c.pointer);
        EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
}

// The counterpart of the refusals: the lowest legal count and wait are 0, and negative distances
// and angles load, so a tighter rule would turn valid files away.
TEST(SpawnerData, ZeroIntervalsAndNegativePlacesAreMeaningfulAndLoad)
{
    AssetDatabase database;
    const char* const texts[] = {
        R"({ "type": "SectorSpawner", "ShootInterval": 0, "ShootCount": 0, "SpawnTarget": "Player" })",
        R"({ "type": "RoundSpawner", "ShootInterval": 0, "DistanceOffset": -1.5, "AngleOffset": -90 })",
        R"({ "type": "NearEnemySpawner", "MaxTargetCount": 0, "MaxAvailableDistance": -1 })",
    };
    for (const char* text : texts) EXPECT_NE(database.LoadFromText<BulletSpawner>(text, "ok.json"), nullptr) << text;
    EXPECT_FALSE(database.HasErrors());
}

} // namespace
} // namespace game::spawner_test
