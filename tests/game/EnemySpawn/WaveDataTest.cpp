// The wave assets as designers write them: a level's wave list, waves, the
// clip kinds picked by "type", the load-time checks on bad values, and the
// clip editing helpers (presets, copying from a template clip).

#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClip_CenterSpawn.h"
#include "game/EnemySpawn/WaveClip_Default.h"
#include "game/EnemySpawn/WaveClip_RandomSpawn.h"
#include "game/EnemySpawn/WaveClip_RoundSpawn.h"
#include "game/EnemySpawn/WaveClip_Through.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "game/Characters/Character.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace game {
namespace {

// Built from the source directory macro, so the tests do not depend on the working directory.
// Names passed to Load are relative, as in "waves/level_bad_clip.json", while an error reports
// that same file as "assets/waves/level_bad_clip.json".
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/EnemySpawn/data";

TEST(WaveData, LevelWavesLoadInOrderWithEveryClipKindPickedByType)
{
    AssetDatabase db(kData);
    const LevelWaves* level = db.Load<LevelWaves>("waves/level.json");
    // The failure message looks at Errors()[0] only after HasErrors, because indexing an empty
    // list would be undefined.
    ASSERT_NE(level, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    ASSERT_EQ(level->waves.size(), 3u);
    // Compares addresses, not contents: entries 0 and 2 must lead to one Wave object, so a change
    // made through one would show in the other.
    EXPECT_EQ(level->waves[0].Get(), level->waves[2].Get()) << "the same file is one shared wave";
    EXPECT_EQ(level->waves[1]->name, "Elite");
    EXPECT_TRUE(level->waves[1]->IsElite);
    EXPECT_TRUE(level->waves[1]->GotoNextScene);
    EXPECT_EQ(level->waves[1]->SceneIndex, 2);

    const Wave& first = *level->waves[0];
    EXPECT_EQ(first.name, "wave_01");
    EXPECT_FALSE(first.IsElite);
    EXPECT_FALSE(first.GotoNextScene);
    // Must stop the test on a mismatch: the loop below indexes the six-entry kinds table with the
    // clip's index, and later checks reach clip 5.
    ASSERT_EQ(first.WaveClips.size(), 6u);
    // The table follows the order of the clips in the wave file, so reordering one means
    // reordering the other. It holds pointers because std::type_info cannot be copied.
    const std::type_info* kinds[] = {&typeid(WaveClip_Default),  &typeid(WaveClip_RandomSpawn), &typeid(WaveClip_CenterSpawn),
                                     &typeid(WaveClip_RoundSpawn), &typeid(WaveClip_Through),     &typeid(WaveClip)};
    for (std::size_t i = 0; i < first.WaveClips.size(); ++i) {
        const WaveClip& clip = *first.WaveClips[i];
        // typeid on a reference to a polymorphic object gives its exact dynamic type. A
        // dynamic_cast to WaveClip would accept every kind, so it could not show that the last
        // clip is the plain base.
        EXPECT_EQ(typeid(clip), *kinds[i]) << "clip " << i;
    }

    // A reference cast throws std::bad_cast on the wrong kind. The loop above only records a
    // mismatch and goes on, so this cast is what ends the test in that case.
    const auto& ring = dynamic_cast<const WaveClip_Default&>(*first.WaveClips[0]);
    EXPECT_EQ(ring.name, "bats_ring");
    ASSERT_TRUE(ring.TargetEnemy);
    EXPECT_EQ(ring.TargetEnemy->name, "Enemy_Bat");
    EXPECT_NE(ring.TargetEnemy->GetComponent<Character>(), nullptr);
    EXPECT_EQ(ring.SpawnDistance, 12.0f);
    EXPECT_EQ(ring.SpawnCount(), 9.0f) << "Density 0.25 of 36 places";
    EXPECT_EQ(ring.AngleOffsetRange(), 180.0f) << "AngleScatter 0.5 of 360 degrees";
    EXPECT_EQ(ring.Interval, 1.0f);
    // The enemy count is separate from the ring's places: this clip has nine places but makes
    // three enemies.
    EXPECT_EQ(ring.EnemyCount(), 3);

    const auto& points = dynamic_cast<const WaveClip_RandomSpawn&>(*first.WaveClips[1]);
    EXPECT_EQ(points.name, "Bats at the gates");
    // The template reference must resolve to the very object that the wave lists as its first
    // clip, hence the address comparison.
    EXPECT_EQ(points.TemplateWaveClip.Get(), &ring);
    EXPECT_EQ(points.SpawnCountLvs, WaveClip::SpawnModifier::SmallGroup);
    EXPECT_EQ(points.Interval, 4.0f);
    // EXPECT_EQ on floats is an exact comparison. It works here because 0.25 and 0.75 have exact
    // binary forms, so reading them from decimal text loses nothing.
    EXPECT_EQ(points.StartPercentage, 0.25f);
    EXPECT_EQ(points.EndPercentage, 0.75f);
    EXPECT_EQ(points.RandomOffset, 2.0f) << "the kind's own default";
    EXPECT_EQ(points.EnemyCount(), 6);

    // Defaults of the kinds written inline with only a few fields.
    EXPECT_EQ(dynamic_cast<const WaveClip_RoundSpawn&>(*first.WaveClips[3]).RandomOffset, 0.0f);
    const auto& through = dynamic_cast<const WaveClip_Through&>(*first.WaveClips[4]);
    EXPECT_EQ(through.roundSpawnCount, 4);
    EXPECT_EQ(through.distance, 25.0f);
    EXPECT_EQ(through.moveSpeed, 10.0f);
    EXPECT_EQ(through.distanceOffset, 2.0f);
    EXPECT_EQ(through.angleOffset, 5.0f);
    const WaveClip& plain = *first.WaveClips[5];
    EXPECT_EQ(plain.Interval, 1.0f);
    EXPECT_EQ(plain.StartPercentage, 0.0f);
    EXPECT_EQ(plain.EndPercentage, 1.0f);
    EXPECT_EQ(plain.EnemyCount(), 0);
    // Checked last so that it covers the whole load: the level, its waves, their clips and the
    // enemy template they refer to.
    EXPECT_FALSE(db.HasErrors());
}

TEST(WaveData, BadValuesAreRefusedAtLoadNamingFileFieldAndRule)
{
    // The pointer is the JSON path of the offending field and must match exactly; the reason is
    // searched for as a substring, so wording around it may change.
    struct Case {
        const char* json;
        const char* pointer;
        const char* reason; // a part of the reason
    };
    // JSON has no literal for infinity, so the non-finite values are written as strings. "inf" is
    // read as a number and then fails the range check, while "ten" fails earlier as not being an
    // integer. Zero is refused for Interval, yet it is the allowed lower end for the counts.
    const Case cases[] = {
        {R"({"type": "WaveClip_CenterSpawn", "Interval": 0})", "/Interval", "must be > 0 and at most 3600, got 0"},
        {R"({"type": "WaveClip_Default", "Interval": -2.5})", "/Interval", "must be > 0 and at most 3600, got -2.5"},
        {R"({"type": "WaveClip", "SpawnTimes": -1})", "/SpawnTimes", "must be between 0 and 1000, got -1"},
        {R"({"type": "WaveClip_RandomSpawn", "GroupCount": -3})", "/GroupCount", "must be between 0 and 1000, got -3"},
        {R"({"type": "WaveClip_RoundSpawn", "CountPerGroup": -1})", "/CountPerGroup", "must be between 0 and 1000, got -1"},
        {R"({"type": "WaveClip_Through", "roundSpawnCount": -1})", "/roundSpawnCount", "must be between 0 and 1000, got -1"},
        {R"({"type": "WaveClip_Through", "roundSpawnCount": 3000000})", "/roundSpawnCount",
         "must be between 0 and 1000, got 3000000"},
        {R"({"type": "WaveClip", "EndPercentage": "inf"})", "/EndPercentage", "must be between 0 and 1, got inf"},
        {R"({"type": "WaveClip", "EndPercentage": 1e6})", "/EndPercentage", "must be between 0 and 1, got 1000000"},
        {R"({"type": "WaveClip", "StartPercentage": "-inf"})", "/StartPercentage", "must be between 0 and 1, got -inf"},
        {R"({"type": "WaveClip_Default", "SpawnDistance": "inf"})", "/SpawnDistance", "must be between -10000 and 10000, got inf"},
        {R"({"type": "WaveClip_Through", "distance": "-inf"})", "/distance", "must be between -10000 and 10000, got -inf"},
        {R"({"type": "WaveClip", "SpawnTimes": "ten"})", "/SpawnTimes", "expected an integer"},
        {R"({"type": "WaveClip", "SpawnCountLvs": "Many"})", "/SpawnCountLvs", "unknown value \"Many\""},
        {R"({"type": "WaveClip_Spiral"})", "/type", "unknown type \"WaveClip_Spiral\""},
        {R"({"Interval": 2})", "", "missing \"type\""},
        {R"({"type": "WaveClip_CenterSpawn", "Intervall": 2})", "/Intervall", ""},
        {R"({"type": "WaveClip", "SpawnTimes": 1, "GroupCount": 1, "CountPerGroup": 1})", "/TargetEnemy",
         "a clip that makes enemies needs an enemy template"},
        {R"({"type": "WaveClip", "TargetEnemy": "templates/Crate.json"})", "/TargetEnemy",
         "the enemy template has no Character component"},
        {R"({"type": "WaveClip", "TargetEnemy": "templates/Missing.json"})", "/TargetEnemy", "Missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new database for each case keeps its error list apart, so the last error below can
        // only come from this case.
        AssetDatabase db(kData);
        LogCapture quiet;
        // The text is parsed from memory and the path only labels the errors. The call asks for
        // the base WaveClip; the "type" field in the text picks the kind. Files named inside the
        // text, such as templates/Crate.json, are still looked up under kData.
        EXPECT_EQ(db.LoadFromText<WaveClip>(c.json, "assets/waves/clips/bad.json"), nullptr);
        // Has to be an ASSERT, since back() on an empty error list is undefined.
        ASSERT_TRUE(db.HasErrors());
        // A referenced file's own problem comes first; the clip's field names it after.
        const AssetError& error = db.Errors().back();
        EXPECT_EQ(error.File(), "assets/waves/clips/bad.json");
        EXPECT_EQ(error.Pointer(), c.pointer);
        EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
    }
}

TEST(WaveData, BadWavesAndWaveListsAreRefusedAtLoad)
{
    struct Case {
        const char* json;
        const char* pointer;
        const char* reason;
    };
    // Some rows pass one check to reach the next. Density 1e8 fails the wide numeric limit, while
    // 2 passes it and fails the 0 to 1 rule. One clip of 1000 x 1000 x 1000 has each factor within
    // its limit, but the product is far over 10000 and is reported on the clip. Two clips of 100 x
    // 100 x 1 reach exactly 10000 each, which is allowed; together they make 20000, so the error
    // points at the whole WaveClips list.
    const Case waves[] = {
        {R"({"WaveClips": ["waves/clips/bats_ring.json", null]})", "/WaveClips", "every entry must name a clip"},
        {R"({"WaveClips": [], "SceneIndex": -1})", "/SceneIndex", "must be >= 0, got -1"},
        {R"({"WaveClips": [{"type": "WaveClip_Default", "Density": "lots"}]})", "/WaveClips/0/Density", "expected a number"},
        // A ring of 36 places at most: a larger share would ask for millions of enemies in one tick.
        {R"({"WaveClips": [{"type": "WaveClip_Default", "Density": 1e8}]})", "/WaveClips/0/Density", "must be between -1000000 and 1000000"},
        {R"({"WaveClips": [{"type": "WaveClip_Default", "Density": 2}]})", "/WaveClips/0/Density", "must be between 0 and 1"},
        {R"({"WaveClips": [{"type": "WaveClip_Default", "DistanceScatter": -0.5}]})", "/WaveClips/0/DistanceScatter", "must be between 0 and 1"},
        {R"({"WaveClips": [{"type": "WaveClip_Default", "AngleScatter": 2}]})", "/WaveClips/0/AngleScatter", "must be between 0 and 1"},
        {R"({"WaveClips": [{"type": "WaveClip", "SpawnTimes": 1000, "GroupCount": 1000, "CountPerGroup": 1000}]})",
         "/WaveClips/0/SpawnTimes", "must be at most 10000"},
        {R"({"WaveClips": [{"type": "WaveClip", "SpawnTimes": 100, "GroupCount": 100, "CountPerGroup": 1,
                           "TargetEnemy": "templates/Enemy_Bat.json"},
                          {"type": "WaveClip", "SpawnTimes": 100, "GroupCount": 100, "CountPerGroup": 1,
                           "TargetEnemy": "templates/Enemy_Bat.json"}]})",
         "/WaveClips", "the wave's clips make more than 10000 enemies"},
        {R"({"WaveClips": "waves/clips/bats_ring.json"})", "/WaveClips", "expected an array"},
        {R"({"IsElite": 1})", "/IsElite", "expected true or false"},
    };
    for (const Case& c : waves) {
        SCOPED_TRACE(c.json);
        AssetDatabase db(kData);
        LogCapture quiet;
        EXPECT_EQ(db.LoadFromText<Wave>(c.json, "assets/waves/bad_wave.json"), nullptr);
        ASSERT_TRUE(db.HasErrors());
        // The first error must already be the wave's own. A clip written inline has no file of its
        // own, so its errors carry the wave's path and a pointer that runs through the list, as in
        // /WaveClips/0/Density.
        EXPECT_EQ(db.Errors()[0].File(), "assets/waves/bad_wave.json");
        EXPECT_EQ(db.Errors()[0].Pointer(), c.pointer);
        EXPECT_NE(db.Errors()[0].Reason().find(c.reason), std::string::npos) << db.Errors()[0].what();
    }

    AssetDatabase db(kData);
    LogCapture quiet;
    EXPECT_EQ(db.LoadFromText<LevelWaves>(R"({"waves": [null]})", "assets/waves/bad_level.json"), nullptr);
    ASSERT_TRUE(db.HasErrors());
    EXPECT_EQ(db.Errors()[0].Pointer(), "/waves");
    // The same database is used for the next load. Without clearing, Errors()[0] would still be
    // the null wave entry and the checks below would read the wrong error.
    db.ClearErrors();

    // A broken clip deep inside a level's file names its own place in that file.
    EXPECT_EQ(db.Load<LevelWaves>("waves/level_bad_clip.json"), nullptr);
    ASSERT_TRUE(db.HasErrors());
    EXPECT_EQ(db.Errors()[0].File(), "assets/waves/level_bad_clip.json");
    // Indexes count from zero: the second wave of the level, its first clip. The pointer grows
    // through each nested level, since wave and clip are both written inside the level's file.
    EXPECT_EQ(db.Errors()[0].Pointer(), "/waves/1/WaveClips/0/Interval");
    EXPECT_NE(db.Errors()[0].Reason().find("must be > 0"), std::string::npos);
}

TEST(WaveData, SpawnPresetsSetIntervalAndGroupSizes)
{
    using Mod = WaveClip::SpawnModifier;
    struct Case {
        Mod preset;
        float interval;
        int groups;
        int perGroup;
    };
    const Case cases[] = {
        {Mod::Null, 7.0f, 5, 6}, // unchanged
        {Mod::Few, 6.0f, 1, 2},
        {Mod::SmallGroup, 4.0f, 3, 1},
        {Mod::Normal, 2.5f, 4, 1},
        {Mod::ALot, 2.5f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        WaveClip_Default clip;
        // The starting values 7, 5 and 6 differ from what any preset sets in the same field, so a
        // field that ModifySpawn failed to write would show. For Null they must come through
        // unchanged.
        clip.Interval = 7.0f;
        clip.GroupCount = 5;
        clip.CountPerGroup = 6;
        clip.SpawnTimes = 9;
        clip.SpawnCountLvs = c.preset;
        // ModifySpawn takes the preset from SpawnCountLvs, so the level has to be assigned before
        // the call.
        clip.ModifySpawn();
        EXPECT_EQ(clip.Interval, c.interval);
        EXPECT_EQ(clip.GroupCount, c.groups);
        EXPECT_EQ(clip.CountPerGroup, c.perGroup);
        // A preset changes the pace and the group sizes but not how many times the clip spawns.
        EXPECT_EQ(clip.SpawnTimes, 9);
    }
}

TEST(WaveData, CopyingFromATemplateClipResetsTheWindowAndKeepsTheAmount)
{
    AssetDatabase db(kData);
    const WaveClip* source = db.Load<WaveClip>("waves/clips/bats_points.json");
    ASSERT_NE(source, nullptr);

    WaveClip_Through clip;
    clip.TemplateWaveClip = db.LoadShared<WaveClip>("waves/clips/bats_points.json");
    clip.SpawnTimes = 7;
    clip.SpawnCountLvs = WaveClip::SpawnModifier::ALot;
    // A window of 0.4 to 0.6 differs from the full 0 to 1 at both ends, so the reset is visible on
    // each.
    clip.StartPercentage = 0.4f;
    clip.EndPercentage = 0.6f;
    clip.CopyWaveClip();
    EXPECT_EQ(clip.TargetEnemy, source->TargetEnemy);
    // 4, 3 and 1 come from the template clip. The clip's own level, ALot, would have given 2.5, 3
    // and 3, so these values also show that copying does not apply the preset.
    EXPECT_EQ(clip.Interval, 4.0f);
    EXPECT_EQ(clip.GroupCount, 3);
    EXPECT_EQ(clip.CountPerGroup, 1);
    EXPECT_EQ(clip.StartPercentage, 0.0f);
    EXPECT_EQ(clip.EndPercentage, 1.0f);
    // SpawnTimes and the preset level stay the clip's own. The level therefore need not match the
    // copied interval and group sizes: ALot stands here beside an interval of 4.
    EXPECT_EQ(clip.SpawnTimes, 7);
    EXPECT_EQ(clip.SpawnCountLvs, WaveClip::SpawnModifier::ALot);

    WaveClip orphan;
    // Differs from the default interval of 1, so a copy that reset the clip despite having no
    // template would be noticed.
    orphan.Interval = 3.0f;
    // Has to exist before the call, or the message would be logged with nothing there to catch it.
    LogCapture capture;
    orphan.CopyWaveClip();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no TemplateWaveClip"));
    EXPECT_EQ(orphan.Interval, 3.0f);
    EXPECT_EQ(orphan.EndPercentage, 1.0f);
}

// The template clips are every clip file of the resource folder "WaveClipTemplates" and the
// folders below it, in path order; a broken one is left out and said, other files ignored.
TEST(WaveData, AllTemplatesAreTheClipsOfTheTemplateFolderInPathOrder)
{
    AssetDatabase db(kData);
    // GetAllTemplates is static and takes no database, so it works on whichever one was made
    // current last.
    db.MakeCurrent();
    LogCapture capture;
    const std::vector<const WaveClip*> templates = WaveClip::GetAllTemplates();
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0]->name, "Bat points");
    EXPECT_EQ(typeid(*templates[0]), typeid(WaveClip_RandomSpawn));
    EXPECT_EQ(templates[1]->name, "Bat ring");
    EXPECT_EQ(typeid(*templates[1]), typeid(WaveClip_Default));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "WaveClipTemplates/broken.json"));
    // The vectors hold pointers, so equality means that the second call returned the same clip
    // objects in the same order, not equal copies.
    EXPECT_EQ(WaveClip::GetAllTemplates(), templates) << "loaded once and shared";

    AssetDatabase empty(kData / "templates");
    // Switching the current database must change the result at once: the two templates found
    // through the first one must not be returned here.
    empty.MakeCurrent();
    EXPECT_TRUE(WaveClip::GetAllTemplates().empty()) << "no template folder: no templates";
}

TEST(WaveData, RingSizeAndAngleRangeRoundHalvesToEven)
{
    // Each row holds two independent checks, density to count and scatter to range. The fractions
    // are exact in binary, so the products land on true halves. Both directions are needed:
    // rounding halves up would turn 4.5 into 5, and truncating would turn 13.5 into 13.
    struct Case {
        float density;
        float count;
        float scatter;
        float range;
    };
    // 0.125 x 36 = 4.5 -> 4; 0.375 x 36 = 13.5 -> 14; 0.0625 x 360 = 22.5 -> 22; 0.1875 x 360 = 67.5 -> 68.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, 0.0f},         {0.25f, 9.0f, 0.5f, 180.0f}, {0.125f, 4.0f, 0.0625f, 22.0f},
                          {0.375f, 14.0f, 0.1875f, 68.0f}, {1.0f, 36.0f, 1.0f, 360.0f}};
    for (const Case& c : cases) {
        // The fields are set directly, so the load-time range checks play no part; only the
        // arithmetic is tested.
        WaveClip_Default clip;
        clip.Density = c.density;
        clip.AngleScatter = c.scatter;
        EXPECT_EQ(clip.SpawnCount(), c.count) << c.density;
        EXPECT_EQ(clip.AngleOffsetRange(), c.range) << c.scatter;
    }
}

} // namespace
} // namespace game
