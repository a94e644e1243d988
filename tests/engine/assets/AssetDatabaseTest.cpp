// Loading plain designer assets through the database: kinds, references
// between files (cycles included), sharing, and the errors of broken files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/Serialize.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Root folder of most databases below. Asset paths are relative to it, and error messages print it
// as "assets/" although the folder itself is called data.
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/assets/data";

// Abstract because of `Shots`, so a record of this type always has to name a registered concrete
// class through its "type" key. The virtual functions also make the type polymorphic, which the
// `dynamic_cast` in the first test relies on.
struct BulletSpawner {
    virtual ~BulletSpawner() = default;
    virtual int Shots() const = 0;
    float Interval = 0.1f;
    template <class V>
    void Fields(V& v)
    {
        // The bound is strict: an interval of 0 is itself refused with "must be > 0, got 0".
        v("Interval", Interval, Above(0));
    }
};

struct RingSpawner : BulletSpawner {
    int Count = 8;
    int Shots() const override { return Count; }
    template <class V>
    void Fields(V& v)
    {
        // `Fields` is a template and so cannot be virtual; each derived class has to call the base
        // version itself or `Interval` would be neither read nor written. Calling it first also
        // puts `Interval` ahead of `Count` in the error list expected for bad/rules.json.
        BulletSpawner::Fields(v);
        // Zero is allowed here, unlike for `Interval`; -2 gives "must be >= 0, got -2".
        v("Count", Count, AtLeast(0));
    }
};

struct FanSpawner : BulletSpawner {
    float Angle = 30;
    // A constant, so a fan reached through a base pointer answers 3 whatever its file sets.
    int Shots() const override { return 3; }
    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("Angle", Angle);
    }
};

// The strings are what files write under "type". The expected error texts list RingSpawner before
// FanSpawner, the order of these two lines.
REGISTER_ASSET_KIND(BulletSpawner, RingSpawner, "RingSpawner");
REGISTER_ASSET_KIND(BulletSpawner, FanSpawner, "FanSpawner");

struct ShooterConfig {
    // Not visited by `Fields`: loading fills it from the file's "name" or, without one, from the
    // file's own name, and `WriteJson` leaves it out.
    std::string name;
    float Speed = 1;
    // A record held by the config itself and written in place, whereas `Pattern` refers to an
    // asset that is either another file, shared with whoever else names it, or written inline.
    std::shared_ptr<BulletSpawner> Spawner;
    AssetRef<BulletSpawner> Pattern;
    // Refers to the same type, which is what lets two configs point at each other or one at
    // itself.
    AssetRef<ShooterConfig> Sub;
    std::vector<std::shared_ptr<BulletSpawner>> Extra;
    template <class V>
    void Fields(V& v)
    {
        // The order of these calls is the order of the keys in the written JSON, and that of the
        // rule errors: bad/rules.json reports /Speed before /Spawner.
        v("Speed", Speed, Above(0));
        v("Spawner", Spawner);
        v("Pattern", Pattern);
        v("Sub", Sub);
        v("Extra", Extra);
    }
};

// Flattens the errors to their texts so that one vector comparison checks wording, number and
// order together.
std::vector<std::string> Messages(const AssetErrors& errors)
{
    std::vector<std::string> out;
    for (const AssetError& e : errors) out.emplace_back(e.what());
    return out;
}

TEST(AssetDatabase, PolymorphicRecordsAndReferencedKindsPickTheirClass)
{
    AssetDatabase db(kData);
    const ShooterConfig* fan = db.Load<ShooterConfig>("shooters/fan.json");
    // The `HasErrors` test guards `Errors()[0]`, which must not be evaluated on an empty list.
    ASSERT_NE(fan, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    EXPECT_EQ(fan->name, "fan"); // no "name": the file's own name
    // The expected values differ from the member defaults (3 against 1 here, angle 45 against 30,
    // interval 0.2 against 0.1), so they can only come from the file.
    EXPECT_EQ(fan->Speed, 3.0f);
    const auto* owned = dynamic_cast<const FanSpawner*>(fan->Spawner.get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Angle, 45.0f);
    EXPECT_EQ(owned->Interval, 0.2f);

    ASSERT_TRUE(fan->Pattern);
    EXPECT_EQ(fan->Pattern.Path(), "spawners/circle.json");
    EXPECT_EQ(fan->Pattern->Shots(), 12);
    // The same file asked for as its concrete class is the same shared object.
    EXPECT_EQ(db.Load<RingSpawner>("spawners/circle.json"), fan->Pattern.Get());
    EXPECT_FALSE(db.HasErrors());
}

TEST(AssetDatabase, LoadedOnceAndSharedByNormalisedPath)
{
    AssetDatabase db(kData);
    const ShooterConfig* first = db.Load<ShooterConfig>("shooters/fan.json");
    ASSERT_NE(first, nullptr);
    // Pointer equality shows the cache key is the cleaned path: "./" drops out, "spawners/.."
    // cancels itself and the doubled slash counts as one.
    EXPECT_EQ(db.Load<ShooterConfig>("shooters/./fan.json"), first);
    EXPECT_EQ(db.Load<ShooterConfig>("spawners/../shooters//fan.json"), first);
    EXPECT_EQ(db.LoadShared<ShooterConfig>("shooters/fan.json").get(), first);
}

TEST(AssetDatabase, ReferencesMayFormCycles)
{
    AssetDatabase db(kData);
    const ShooterConfig* a = db.Load<ShooterConfig>("subs/a.json");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->Sub);
    EXPECT_EQ(a->name, "A");
    // Lower-case "b" is the file's name standing in for a missing "name", while "A" above is
    // written in its file.
    EXPECT_EQ(a->Sub->name, "b");
    EXPECT_EQ(a->Sub->Sub.Get(), a);
    EXPECT_EQ(db.Load<ShooterConfig>("subs/b.json"), a->Sub.Get());

    const ShooterConfig* self = db.Load<ShooterConfig>("subs/self.json");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->Sub.Get(), self);
    EXPECT_FALSE(db.HasErrors());
}

TEST(AssetDatabase, InlineAssetsLiveWithTheDatabase)
{
    // Declared outside the inner block so that the reference outlives the database it points into.
    AssetRef<ShooterConfig> kept;
    {
        AssetDatabase db(kData);
        const ShooterConfig* config = db.Load<ShooterConfig>("shooters/inline.json");
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->Pattern);
        EXPECT_TRUE(config->Pattern.IsInline());
        EXPECT_EQ(config->Pattern->Shots(), 3);
        EXPECT_EQ(config->Sub->name, "Inner");
        EXPECT_EQ(config->Sub->Speed, 9.0f);
        kept = config->Sub;
        // Clearing while the database object still exists tests unloading by itself, apart from
        // destruction. The copy in `kept` does not keep its target loaded.
        db.Clear();
        EXPECT_FALSE(kept); // unloaded: the reference reads as empty, never dangles
        EXPECT_THROW((void)kept->Speed, MissingAsset);
    }
}

struct BrokenCase {
    const char* path;
    // The complete list in reporting order. When a referenced file is broken, its own error
    // precedes the "cannot use" error of the file that refers to it.
    std::vector<std::string> messages;
};

TEST(AssetDatabase, BrokenFilesDoNotLoadAndSayWhy)
{
    const BrokenCase cases[] = {
        {"shooters/ring.json", {"assets/shooters/ring.json: /Spawner/Count: expected an integer, got \"ten\""}},
        {"bad/unknown_kind.json",
         {"assets/bad/unknown_kind.json: /Spawner/type: unknown type \"Spiral\" for BulletSpawner (one of "
          "RingSpawner, FanSpawner)"}},
        {"bad/no_type.json",
         {"assets/bad/no_type.json: /Spawner: missing \"type\" (one of RingSpawner, FanSpawner)"}},
        {"bad/syntax.json",
         {"assets/bad/syntax.json: invalid JSON: parse error at line 3, column 1: syntax error while parsing "
          "object key - unexpected '}'; expected string literal"}},
        {"bad/missing_ref.json",
         {"assets/subs/none.json: file not found",
          "assets/bad/missing_ref.json: /Sub: cannot use \"subs/none.json\": it has errors"}},
        {"bad/escape.json", {"assets/bad/escape.json: /Sub: \"../outside.json\" climbs out of assets/"}},
        {"bad/array.json", {"assets/bad/array.json: expected an object, got an array of 2"}},
        {"bad/rules.json",
         {"assets/bad/rules.json: /Speed: must be > 0, got 0",
          "assets/bad/rules.json: /Spawner/Interval: must be > 0, got 0",
          "assets/bad/rules.json: /Spawner/Count: must be >= 0, got -2"}},
        {"nowhere.json", {"assets/nowhere.json: file not found"}},
        {"bad/list_kind.json",
         {"assets/bad/list_kind.json: /Extra/1/type: unknown type \"Nope\" for BulletSpawner (one of RingSpawner, "
          "FanSpawner)"}},
        {"bad/duplicate.json",
         {"assets/bad/duplicate.json: /Spawner/Count: written twice (only one value can count)",
          "assets/bad/duplicate.json: /Speed: written twice (only one value can count)"}},
        {"subs/broken_a.json",
         {"assets/subs/broken_b.json: /Speed: expected a number (or \"inf\", \"-inf\"), got \"x\"",
          "assets/subs/broken_a.json: /Sub: cannot use \"subs/broken_b.json\": it has errors"}},
    };
    for (const BrokenCase& c : cases) {
        // A fresh database for each case, since errors accumulate and the exact comparison below
        // would otherwise see those of earlier cases.
        AssetDatabase db(kData);
        LogCapture log;
        EXPECT_EQ(db.Load<ShooterConfig>(c.path), nullptr) << c.path;
        EXPECT_EQ(Messages(db.Errors()), c.messages) << c.path;
        for (const std::string& m : c.messages) EXPECT_TRUE(log.Contains(LogLevel::Error, m)) << m;
        // Asked again: still refused, and not reported twice.
        EXPECT_EQ(db.Load<ShooterConfig>(c.path), nullptr) << c.path;
        EXPECT_EQ(db.Errors().size(), c.messages.size()) << c.path;
    }
}

TEST(AssetDatabase, RequireThrowsTheFirstProblem)
{
    AssetDatabase db(kData);
    // Caught by hand because the exception's parts are checked too: `what()` is the file, then the
    // JSON pointer, then the problem. `FAIL` is reached only if `Require` returns.
    try {
        (void)db.Require<ShooterConfig>("shooters/ring.json");
        FAIL() << "no throw";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "assets/shooters/ring.json: /Spawner/Count: expected an integer, got \"ten\"");
        EXPECT_EQ(e.File(), "assets/shooters/ring.json");
        EXPECT_EQ(e.Pointer(), "/Spawner/Count");
    }
    EXPECT_THROW((void)db.Require<ShooterConfig>("shooters/ring.json"), AssetError); // second time too
    // One broken file does not spoil the database; others still load from it.
    EXPECT_EQ(db.Require<ShooterConfig>("shooters/fan.json").Speed, 3.0f);
}

TEST(AssetDatabase, AFileAskedForAsAnotherTypeIsRefused)
{
    AssetDatabase db(kData);
    ASSERT_NE(db.Load<ShooterConfig>("shooters/fan.json"), nullptr);
    // The first load fixed this file's type as ShooterConfig. Asking for a concrete class works
    // only where the file really holds one, as with spawners/circle.json above.
    EXPECT_EQ(db.Load<RingSpawner>("shooters/fan.json"), nullptr);
    ASSERT_EQ(db.Errors().size(), 1u);
    EXPECT_STREQ(db.Errors()[0].what(), "assets/shooters/fan.json: is a ShooterConfig, not a RingSpawner");
}

// A throw-away assets folder with links that lead out of it.
class AssetPathRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's address joins the seed in the name so that fixtures alive at the same time
        // get different folders.
        base_ = std::filesystem::temp_directory_path() /
                ("asset_path_rule_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(base_);
        // Folders come first, because opening an `ofstream` does not create missing parent
        // folders.
        std::filesystem::create_directories(base_ / "assets/shooters");
        std::filesystem::create_directories(base_ / "outside");
        Write(base_ / "outside/secret.json", R"({ "Speed": 7 })");
        Write(base_ / "assets/shooters/ok.json", R"({ "Speed": 2 })");
        Write(base_ / "assets/uses_link.json", R"({ "Sub": "linked/secret.json" })");
        // Two links lead out, one to a folder and one to a file; the third, alias.json, points
        // back inside and has to keep working.
        std::filesystem::create_directory_symlink(base_ / "outside", base_ / "assets/linked");
        std::filesystem::create_symlink(base_ / "outside/secret.json", base_ / "assets/secret.json");
        std::filesystem::create_symlink(base_ / "assets/shooters/ok.json", base_ / "assets/alias.json");
    }
    // `remove_all` deletes symbolic links themselves and does not follow them.
    void TearDown() override { std::filesystem::remove_all(base_); }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next step runs.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path base_;
};

TEST_F(AssetPathRule, PathsLeavingAssetsAreRefused)
{
    struct Case {
        std::string path;
        std::string message;
    };
    const std::string absolute = (base_ / "outside/secret.json").string();
    const Case cases[] = {
        {absolute, "\"" + absolute + "\" is absolute; asset paths are relative to assets/"},
        {"../outside/secret.json", "\"../outside/secret.json\" climbs out of assets/"},
        {"shooters/../../outside/secret.json", "\"shooters/../../outside/secret.json\" climbs out of assets/"},
        {"linked/secret.json", "\"linked/secret.json\" leads out of assets/ through a link"},
        {"secret.json", "\"secret.json\" leads out of assets/ through a link"},
        {"shooters\\ok.json", "\"shooters\\ok.json\" uses '\\'; separate folders with '/'"},
        {"", "empty asset path"},
        {"uses_link.json", "assets/uses_link.json: /Sub: \"linked/secret.json\" leads out of assets/ through a link"},
    };
    for (const Case& c : cases) {
        AssetDatabase db(base_ / "assets");
        LogCapture log;
        EXPECT_EQ(db.Load<ShooterConfig>(c.path), nullptr) << c.path;
        ASSERT_FALSE(db.Errors().empty()) << c.path;
        // For uses_link.json the refusal is reported against the referring file, with the pointer
        // /Sub, rather than as a bare path error.
        EXPECT_EQ(std::string(db.Errors().back().what()), c.message);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }

    // A new database, so that `HasErrors` below speaks only of the two permitted loads.
    AssetDatabase db(base_ / "assets");
    const ShooterConfig* ok = db.Load<ShooterConfig>("shooters/ok.json");
    ASSERT_NE(ok, nullptr);
    // A link that stays inside is fine.
    EXPECT_NE(db.Load<ShooterConfig>("alias.json"), nullptr);
    EXPECT_FALSE(db.HasErrors());
}

TEST(AssetResources, LoadByPathWithoutExtensionThroughTheCurrentDatabase)
{
    AssetDatabase db(kData);
    // `Resources::Load` takes no database argument and uses the one made current here. It turns
    // "Properties/Config" into "Resources/Properties/Config.json", as the shared pointer below
    // confirms.
    db.MakeCurrent();
    const ShooterConfig* config = Resources::Load<ShooterConfig>("Properties/Config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Speed, 5.0f);
    EXPECT_EQ(config->name, "Config");
    EXPECT_EQ(db.Load<ShooterConfig>("Resources/Properties/Config.json"), config);
    EXPECT_EQ(Resources::Load<ShooterConfig>("Properties/Missing"), nullptr);
    EXPECT_STREQ(db.Errors().back().what(), "assets/Resources/Properties/Missing.json: file not found");
}

TEST(AssetFieldWrite, KindsAndReferencesWriteAsDesignersWriteThem)
{
    AssetDatabase db(kData);
    const ShooterConfig* fan = db.Load<ShooterConfig>("shooters/fan.json");
    ASSERT_NE(fan, nullptr);
    const Json written = WriteJson(*fan);
    // The owned spawner is written out in full with its "type" first, the referenced one only as
    // its path, an empty reference as null and an empty list as [].
    EXPECT_EQ(written.dump(), R"({"Speed":3.0,"Spawner":{"type":"FanSpawner","Interval":0.2,"Angle":45.0},)"
                              R"("Pattern":"spawners/circle.json","Sub":null,"Extra":[]})");
    const std::shared_ptr<const ShooterConfig> back = db.LoadFromText<ShooterConfig>(written.dump(), "written");
    ASSERT_NE(back, nullptr);
    // The path in the text resolves through the same database, so both configs share one pattern
    // object instead of two equal copies.
    EXPECT_EQ(back->Pattern.Get(), fan->Pattern.Get());
    EXPECT_EQ(WriteJson(*back), written);
}

} // namespace
} // namespace engine
