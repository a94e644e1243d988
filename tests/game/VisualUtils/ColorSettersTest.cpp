/*
 * Drives the components that colour a bullet's renderers and switch its effects on. SetColor
 * writes straight to the materials and particle systems listed on the component, so those tests
 * need no frame. The delayed effects depend on world.Tick, which advances the setter's counter by
 * one frame at a time.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/Utils/ShaderController.h"
#include "game/Utils/TrailSetter.h"

namespace game {
namespace {

constexpr float kFrame = 0.02f;

TEST(ShaderControllerTest, TintsEachRendererOwnMaterialAndParticlesAndSkipsUnsetEntries)
{
    World world;
    GameObject* bullet = GameObject::Create("Bullet");
    MeshRenderer* model = bullet->AddComponent<MeshRenderer>();
    ParticleSystem* sparks = bullet->AddComponent<ParticleSystem>();
    ShaderController* setter = bullet->AddComponent<ShaderController>();
    // Each list also holds a null, as an unfilled entry would; SetColor has to pass over it.
    setter->rendererInfos = {ShaderInfos{model, "_EmissionColor"}, ShaderInfos{nullptr, "_Color"}};
    setter->particles = {sparks, nullptr};

    // Copied before the tint is applied, so a colour found on the copy could only come from a
    // shared material.
    GameObject* other = Instantiate(*bullet);
    IColorSetter* colorSetter = bullet->GetComponent<IColorSetter>();
    ASSERT_EQ(colorSetter, setter);
    colorSetter->SetColor(Color(0, 1, 0, 1));

    EXPECT_EQ(model->material().GetColor("_EmissionColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(sparks->StartColor(), Color(0, 1, 0, 1));
    // The copy's own renderer was not touched.
    EXPECT_FALSE(other->GetComponent<MeshRenderer>()->material().HasColor("_EmissionColor"));
}

TEST(TrailSetterTest, TintsTrails)
{
    World world;
    GameObject* bullet = GameObject::Create("Bullet");
    TrailRenderer* trail = bullet->AddComponent<TrailRenderer>();
    TrailSetter* setter = bullet->AddComponent<TrailSetter>();
    setter->trailInfos = {ShaderInfos{trail, "_Color"}};
    setter->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(trail->material().BaseColor(), Color(1, 0, 0, 1));
}

TEST(TrailSetterTest, EachEffectComesOnOnceInTheFirstFrameItsDelayIsReached)
{
    World world;
    GameObject* bullet = GameObject::Create("Bullet");
    // Children start inactive, so a later active state can only come from the setter.
    auto child = [&](const char* name) {
        GameObject* go = GameObject::Create(name, &bullet->transform());
        go->SetActive(false);
        return go;
    };
    GameObject* now = child("Now");
    GameObject* soon = child("Soon");
    GameObject* later = child("Later");
    TrailSetter* setter = bullet->AddComponent<TrailSetter>();
    // The delays are 0, 0.05 and 0.5 s. With 0.02 s frames the second falls between the counters
    // 0.04 and 0.06, clear of rounding.
    setter->toggleInfos = {{now, 0.0f}, {soon, 0.05f}, {later, 0.5f}};

    world.Tick(kFrame); // first frame: counter 0.02
    EXPECT_TRUE(now->ActiveSelf());
    EXPECT_FALSE(soon->ActiveSelf());
    world.Tick(kFrame); // 0.04
    EXPECT_FALSE(soon->ActiveSelf());
    world.Tick(kFrame); // 0.06
    EXPECT_TRUE(soon->ActiveSelf());
    EXPECT_FALSE(later->ActiveSelf());

    // Switched off by someone else: it stays off.
    now->SetActive(false);
    // Three frames have run, so 21 more make 24 * 0.02 = 0.48.
    for (int i = 0; i < 21; ++i) world.Tick(kFrame); // 0.48
    EXPECT_FALSE(later->ActiveSelf());
    // No check follows this frame: the counter is then about 0.50, right at the delay, where float
    // rounding would decide the result.
    world.Tick(kFrame);
    world.Tick(kFrame); // 0.52
    EXPECT_TRUE(later->ActiveSelf());
    EXPECT_FALSE(now->ActiveSelf());
    // The tolerance covers the rounding of 26 additions of 0.02f.
    EXPECT_NEAR(setter->TimeCounter, 0.52f, 1e-4f);
}

} // namespace
} // namespace game
