// Renderer and camera components described in template files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Core.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// The template names used below are looked up under this folder. It hangs off GAME_SOURCE_DIR and
// not off the working directory.
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/render/data";

TEST(RenderData, TemplateDescribesEveryRenderer)
{
    // The expected numbers in this test are what spark.json holds, so the file and the checks have
    // to change together.
    AssetDatabase db(kData);
    const GameObject* spark = db.LoadTemplate("templates/spark.json");
    // The error list is tested for empty before front() is read, since front() of an empty vector
    // is undefined.
    ASSERT_NE(spark, nullptr) << (db.Errors().empty() ? "" : db.Errors().front().what());

    const auto* model = spark->GetComponent<MeshRenderer>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetShape(), Shape::Star);
    EXPECT_EQ(model->Size(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(model->SortingOrder(), 3);
    EXPECT_EQ(model->material().BaseColor(), Color::Red());
    EXPECT_EQ(model->material().GetColor("_EmissionColor"), Color(2.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(model->material().HasFloat("_OnHit"));
    EXPECT_EQ(model->material().GetVector("_ObjScreenPos"), Vector4(0.5f, 0.5f, 0.0f, 0.0f));

    const auto* ps = spark->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->StopAction(), ParticleStopAction::None);
    EXPECT_EQ(ps->StartColor(), Color::Yellow());
    ASSERT_EQ(ps->Bursts().size(), 1u);
    EXPECT_EQ(ps->Bursts()[0].Count, 12);
    EXPECT_FALSE(ps->IsPlaying()); // prototypes never play

    const auto* trail = spark->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Time(), 0.5f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(trail->WidthAt(1.0f), 0.0f);
    EXPECT_EQ(trail->ColorAt(1.0f).a, 0.0f);

    const auto* line = spark->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_TRUE(line->Loop());
    EXPECT_FALSE(line->UseWorldSpace());

    const Transform* eye = spark->transform().Find("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->gameObject().GetComponent<Camera>()->OrthographicSize(), 8.0f);
    const auto* vcam = eye->gameObject().GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->Priority(), 9);
    // The follow target is compared by address: inside the template it has to be the template's
    // own root. The copy made further down is held to the same rule with its own root.
    EXPECT_EQ(vcam->Follow(), &spark->transform());
    EXPECT_TRUE(vcam->ConfineToBounds());

    // A copy plays its burst, keeps its own material and follows its own root.
    World world;
    // The template was loaded before any World existed, while the copy is made after one has been
    // constructed.
    GameObject* copy = Instantiate(*spark);
    ASSERT_NE(copy, nullptr);
    // Twelve particles, the burst's Count, are there with no Tick in between, so the burst fires
    // while the copy is being made.
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->ParticleCount(), 12);
    // Written through the copy and then read from the template: if both shared one material, the
    // template would read 1 here and later copies would start out flashed.
    copy->GetComponent<MeshRenderer>()->material().SetFloat("_OnHit", 1.0f);
    EXPECT_EQ(model->material().GetFloat("_OnHit"), 0.0f);
    EXPECT_EQ(copy->transform().Find("Eye")->gameObject().GetComponent<VirtualCamera>()->Follow(), &copy->transform());
}

TEST(RenderData, BadValuesNameTheFileFieldAndRule)
{
    // One file carries several mistakes. The load gives null as a whole, yet the errors recorded
    // for it mention each bad field, so a data author sees them together.
    AssetDatabase db(kData);
    EXPECT_EQ(db.LoadTemplate("templates/broken.json"), nullptr);
    std::vector<std::string> messages;
    for (const AssetError& e : db.Errors()) {
        messages.emplace_back(e.what());
    }
    // Looks for the text in any message, so the checks depend neither on the order of the errors
    // nor on how many there are.
    const auto has = [&](const std::string& part) {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("broken.json")) << messages.front();
    EXPECT_TRUE(has("Hexagon"));
    EXPECT_TRUE(has("/Duration"));
    EXPECT_TRUE(has("/Count"));
    EXPECT_TRUE(has("/SpreadAngle"));
    EXPECT_TRUE(has("/Time"));
    EXPECT_TRUE(has("/_EmissionColor"));
    EXPECT_TRUE(has("/OrthographicSize"));
}

} // namespace
} // namespace engine
