/*
 * Checks that a field pointing to an AudioClip is stored in JSON as the clip's name. When reading,
 * ReadRecord walks the fields of Sounds and the codec looks the name up in the AudioClips library,
 * so the result is the library's own pointer; writing turns the pointer back into its name, and
 * null into JSON null.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioClips.h"

namespace engine {
namespace {

struct Sounds {
    // Not null by default, so the cases can tell an explicit null, which clears the field, from a
    // missing or wrong value, which leaves Click.
    const AudioClip* SFX = AudioClips::Get("Click");
    template <class V>
    void Fields(V& v)
    {
        v("SFX", SFX);
    }
};

TEST(AudioClipCodec, DesignerFilesNameClips)
{
    const struct {
        const char* json;
        const AudioClip* expected;
        const char* error;  // part of the reason, or null for no error
    } cases[] = {
        {R"({"SFX": "Explosion"})", AudioClips::Get("Explosion"), nullptr},
        {R"({"SFX": null})", nullptr, nullptr},
        {R"({})", AudioClips::Get("Click"), nullptr},
        {R"({"SFX": "Explsion"})", AudioClips::Get("Click"), "unknown sound \"Explsion\" (one of "},
        {R"({"SFX": 3})", AudioClips::Get("Click"), "the name of a sound or null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ReadContext context("assets/test.json", nullptr);
        Sounds sounds;
        ReadRecord(Json::parse(c.json), sounds, context);
        EXPECT_EQ(sounds.SFX, c.expected);
        if (c.error == nullptr) {
            EXPECT_EQ(context.ErrorCount(), 0u);
        } else {
            ASSERT_EQ(context.ErrorCount(), 1u);
            EXPECT_EQ(context.Errors()[0].Pointer(), "/SFX");
            // Searches for part of the text, because the full reason goes on to list the library's
            // sounds.
            EXPECT_NE(context.Errors()[0].Reason().find(c.error), std::string::npos) << context.Errors()[0].Reason();
        }
    }
}

TEST(AudioClipCodec, WritesTheNameBack)
{
    WriteContext context;
    EXPECT_EQ(JsonCodec<const AudioClip*>::Write(AudioClips::Get("Coin"), context), Json("Coin"));
    EXPECT_EQ(JsonCodec<const AudioClip*>::Write(nullptr, context), Json(nullptr));
}

} // namespace
} // namespace engine
