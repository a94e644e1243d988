/*
 * Checks a material as a set of named colours, floats and vectors, and the single colour that
 * DrawColor works out from them. The base colour is the same value as the property "_Color", while
 * "_EmissionColor" and "_OnHit" change the result only when set.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(Material, PropertiesAreSetAndReadByName)
{
    // Reading a name that was never set gives a clear colour, 0 or a zero vector, and does not
    // create it: the Has checks come after the reads and are still false.
    Material m;
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear());
    EXPECT_EQ(m.GetFloat("_OnHit"), 0.0f);
    EXPECT_EQ(m.GetVector("_ObjScreenPos"), Vector4());
    EXPECT_FALSE(m.HasColor("_EmissionColor"));
    EXPECT_FALSE(m.HasFloat("_OnHit"));

    m.SetColor("_EmissionColor", Color(2.0f, 1.0f, 0.5f, 1.0f)); // HDR kept as is
    m.SetFloat("_OnHit", 1.0f);
    m.SetVector("_ObjScreenPos", Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(2.0f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(m.GetFloat("_OnHit"), 1.0f);
    EXPECT_EQ(m.GetVector("_ObjScreenPos"), Vector4(0.5f, 0.5f, 0.0f, 0.0f));

    // Overwrite, and names of one kind do not leak into another.
    m.SetFloat("_OnHit", 0.0f);
    EXPECT_EQ(m.GetFloat("_OnHit"), 0.0f);
    EXPECT_FALSE(m.HasColor("_OnHit"));
    EXPECT_EQ(m.GetFloat("_EmissionColor"), 0.0f);
}

// One value with two ways in: a write through either is seen through the other. A new material
// already has it, as white.
TEST(Material, BaseColourIsAlsoUnderItsName)
{
    Material m;
    EXPECT_EQ(m.BaseColor(), Color::White());
    EXPECT_TRUE(m.HasColor("_Color"));
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.BaseColor(), Color::Red());
    m.SetBaseColor(Color::Blue());
    EXPECT_EQ(m.GetColor("_Color"), Color::Blue());
}

// A copy takes the property values with it, so changing the copy leaves the shared material as it
// was.
TEST(Material, CopiesAreIndependent)
{
    Material shared;
    shared.SetColor("_EmissionColor", Color::Red());
    Material own = shared;
    own.SetColor("_EmissionColor", Color::Green());
    EXPECT_EQ(shared.GetColor("_EmissionColor"), Color::Red());
}

// The base is multiplied by the tint, emission is added to red, green and blue only, and the flash
// blends towards white by "_OnHit" limited to 0..1. With a base red of 0.5, a tint of 0.5 gives
// 0.25, while a white tint with emission 0.25 gives 0.75. Alpha is base times tint, so an emission
// alpha of 0.3 changes nothing.
TEST(Material, DrawColourCombinesBaseEmissionAndHitFlash)
{
    struct Case {
        const char* what;
        Color tint;
        Color emission;
        float onHit;
        Color expected;
    };
    const Case cases[] = {
        {"tint multiplies the base", Color(0.5f, 0.5f, 1.0f, 0.5f), Color::Clear(), 0.0f, Color(0.25f, 0.5f, 1.0f, 0.5f)},
        {"emission adds, alpha stays", Color::White(), Color(0.25f, 0.0f, 0.0f, 0.3f), 0.0f, Color(0.75f, 1.0f, 1.0f, 1.0f)},
        {"flash above 1 counts as 1", Color(0.0f, 0.0f, 0.0f, 1.0f), Color::Clear(), 3.0f, Color::White()},
        {"negative flash is none", Color(0.2f, 0.2f, 0.2f, 1.0f), Color::Clear(), -1.0f, Color(0.1f, 0.2f, 0.2f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material m;
        // Red differs from the other channels, so a result that left out the base would show.
        m.SetBaseColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
        m.SetColor("_EmissionColor", c.emission);
        m.SetFloat("_OnHit", c.onHit);
        const Color got = m.DrawColor(c.tint);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f);
    }
}

} // namespace
} // namespace engine
