// The small view effects: the billboard facing the world's forward axis, the
// scope's screen point, and the shootable's emission pulse with its strict
// highlight window.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/Characters/FieldBillBoard.h"
#include "game/Characters/ScopeSetter.h"
#include "game/Characters/ShootableStates.h"

namespace game {
namespace {

constexpr float kStep = 1.0f / 64.0f;

class ViewEffectsTest : public ::testing::Test {
protected:
    ViewEffectsTest() { Random::InitState(3); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
    World world;
};

TEST_F(ViewEffectsTest, BillboardFacesTheWorldForwardWhateverItsParents)
{
    GameObject* const holder = GameObject::Create("Holder");
    holder->transform().SetRotation(Quaternion::Euler(30, 50, 70));
    GameObject* const label = GameObject::Create("Label", &holder->transform());
    FieldBillBoard* const board = holder->AddComponent<FieldBillBoard>();
    board->Field = &label->transform();
    Frames(1);
    const Vector3 forward = label->transform().Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
}

TEST_F(ViewEffectsTest, ScopeFeedsTheScreenCentre)
{
    GameObject* const scope = GameObject::Create("Scope");
    Image* const image = scope->AddComponent<Image>();
    scope->AddComponent<ScopeSetter>();
    Frames(1);
    const Vector4 at = image->material().GetVector(ScopeSetter::kObjScreenPos);
    EXPECT_EQ(at.x, 0.5f);
    EXPECT_EQ(at.y, 0.5f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(at.w, 0.0f);
}

TEST_F(ViewEffectsTest, ShootablePulsesItsEmissionAndHighlightsInsideTheOpenWindow)
{
    // Made from a template, so that its start reads the settings.
    GameObject* const prototype = GameObject::CreatePrototype("Crystal");
    MeshRenderer* const protoModel = prototype->AddComponent<MeshRenderer>();
    protoModel->material().SetColor(Material::kEmissionColor, Color(0.5f, 0.25f, 1.0f, 1.0f));
    GameObject* const protoSparks = GameObject::Create("Sparks", &prototype->transform());
    ShootableStates* const proto = prototype->AddComponent<ShootableStates>();
    proto->IntensityRenderer = protoModel;
    // The sparks come back every loop, so their object stays when they stop.
    ParticleSystem* const protoParticles = protoSparks->AddComponent<ParticleSystem>();
    protoParticles->SetStopAction(ParticleStopAction::None);
    proto->HighLightParticles = protoParticles;
    proto->LightIntensityCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    proto->LightIntersityModifier = 2.0f;
    proto->LightLoopTime = 2.0f;
    proto->HighLightTime = {0.25f, 0.5f};
    proto->MinMaxScale = {0.8f, 1.2f};
    GameObject* const crystal = Instantiate(*prototype);
    GameObject::DestroyPrototype(prototype);
    ShootableStates* const states = crystal->GetComponent<ShootableStates>();
    MeshRenderer* const model = crystal->GetComponent<MeshRenderer>();
    ParticleSystem* const sparks = crystal->GetComponentInChildren<ParticleSystem>();
    EXPECT_EQ(states->EmissionColor, Color(0.5f, 0.25f, 1.0f, 1.0f)) << "read before the first frame";
    EXPECT_GE(states->Scale, 0.8f);
    EXPECT_LE(states->Scale, 1.2f);

    // Frame k runs at game time k / 64 s; the phase is time / 2 within each loop.
    std::vector<int> enters;
    std::vector<int> exits;
    bool was = false;
    for (int k = 1; k <= 256; ++k) {
        Frames(1);
        if (states->IsOnHighLight != was) (states->IsOnHighLight ? enters : exits).push_back(k);
        was = states->IsOnHighLight;
        if (k == 64) {
            // Phase 0.5 exactly: the window's end counts as outside.
            EXPECT_FLOAT_EQ(states->lightIntensity, 1.0f);
            EXPECT_EQ(model->material().GetColor(Material::kEmissionColor), Color(0.5f, 0.25f, 1.0f, 1.0f));
        }
    }
    // Inside after 0.5 s of each loop (strictly), out at 1 s.
    EXPECT_EQ(enters, (std::vector<int>{33, 161}));
    EXPECT_EQ(exits, (std::vector<int>{64, 192}));
    EXPECT_FALSE(sparks->IsPlaying());
    const StateValues values = states->GetStateValue();
    EXPECT_EQ(values.IsOnHighLight, false);
    EXPECT_EQ(values.Intensity, states->lightIntensity);
    EXPECT_EQ(values.Scale, states->Scale);
}

} // namespace
} // namespace game
