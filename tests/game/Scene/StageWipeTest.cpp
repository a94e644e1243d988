// Stages and the wipe between them: MySceneManager's builds (one stage object
// at a time, the profile on the main camera's volume, the ambient light and
// fog), its load rule, and the wipe's order of events over fixed frames:
// "FadeOutStart", the circle closing, the player pushed from DelayTime on,
// the switch at the closed circle with the jump to FadeoutInitPosition, the
// opening, the collider back on and "FadeInFinish".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerMove.h"
#include "game/Scene/MySceneManager.h"
#include "game/Scene/SceneController.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

// A power of two, so the game clock adds up exactly: 2 s are 128 frames.
constexpr float kStep = 1.0f / 64.0f;

// Notes the frames at which the wipe's two events are raised.
struct WipeEvents {
    std::vector<std::string> lines;
    const int* frame = nullptr;
    void Out() { lines.push_back("FadeOutStart @" + std::to_string(*frame)); }
    void In() { lines.push_back("FadeInFinish @" + std::to_string(*frame)); }
};

class StageWipeTest : public ::testing::Test, public ScreensFixture {
protected:
    StageWipeTest()
    {
        RenderSettings::Reset();
        GameObject* const cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        volume = cam->AddComponent<PostProcessVolume>();

        GameObject* const player = GameObject::Create("Player");
        player->transform().SetPosition({2, -6, 0});
        player->AddComponent<Character>()->Team = Character::CharacterTeam::Player;
        player->AddComponent<Rigidbody>();
        collider = player->AddComponent<SphereCollider>();
        mover = player->AddComponent<PlayerMove>();
        mover->Speed = 5.0f;
        level->CurrentPlayer = player->GetComponent<Character>();

        stages = GameObject::Create("Stages")->AddComponent<MySceneManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject* const stage = GameObject::CreatePrototype("Stage" + std::to_string(i));
            holder.prototypes.push_back(stage);
            ShiftSceneData data;
            data.Scene = TemplateRef("templates/stages/Stage" + std::to_string(i) + ".json", stage);
            auto profile = std::make_shared<PostProcessProfile>();
            profile->name = "Profile" + std::to_string(i);
            profiles.push_back(profile);
            data.profile = AssetRef<PostProcessProfile>(std::shared_ptr<const PostProcessProfile>(profile));
            data.EnvLight = Color(1.0f - 0.2f * i, 1, 1, 1);
            data.FogDensity = 0.01f * i;
            stages->datas.push_back(data);
        }
        events.frame = &frame;
        EventManager::StartListening(EventNames::FadeOutStart, EventManager::Listener(&events, &WipeEvents::Out));
        EventManager::StartListening(EventNames::FadeInFinish, EventManager::Listener(&events, &WipeEvents::In));
    }
    ~StageWipeTest() override { RenderSettings::Reset(); }

    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++frame;
            world.Tick(kStep);
        }
    }
    // Stage objects in the scene (roots named "Stage<n>").
    std::vector<std::string> StageObjects() const
    {
        std::vector<std::string> out;
        for (GameObject* go : const_cast<World&>(world).ActiveScene().RootObjects()) {
            if (go->name.rfind("Stage", 0) == 0 && go->name != "Stages") out.push_back(go->name);
        }
        return out;
    }
    SceneController* Wipe() const
    {
        GameObject* const panel = Find("SceneTransitionPanel");
        return panel != nullptr ? panel->GetComponent<SceneController>() : nullptr;
    }

    PostProcessVolume* volume = nullptr;
    SphereCollider* collider = nullptr;
    PlayerMove* mover = nullptr;
    MySceneManager* stages = nullptr;
    std::vector<std::shared_ptr<PostProcessProfile>> profiles;
    WipeEvents events;
    int frame = 0;
};

TEST_F(StageWipeTest, EachBuildReplacesTheStageAndSetsProfileLightAndFog)
{
    EventManager::TriggerEvent(EventNames::GameStart);
    stages->ChangeSceneByIndex(stages->StartSceneIndex); // the level start builds it again
    Step(1);
    EXPECT_EQ(StageObjects(), (std::vector<std::string>{"Stage0"})) << "two builds leave one stage object";
    EXPECT_EQ(volume->profile.Get(), profiles[0].get());

    stages->ChangeSceneByIndex(2);
    Step(1);
    EXPECT_EQ(StageObjects(), (std::vector<std::string>{"Stage2"}));
    EXPECT_EQ(stages->CurrentScene->name, "Stage2");
    EXPECT_EQ(volume->profile.Get(), profiles[2].get());
    EXPECT_EQ(RenderSettings::AmbientLight(), Color(0.6f, 1, 1, 1));
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.02f);

    // A wave naming a stage the level does not have: an error line, the stage stays.
    LogCapture capture;
    stages->ChangeSceneByIndex(3);
    Step(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "there is no stage 3"));
    EXPECT_EQ(StageObjects(), (std::vector<std::string>{"Stage2"}));
}

TEST_F(StageWipeTest, AStartStageOutsideTheListIsRefusedAtLoad)
{
    LogCapture quiet;
    engine::testing::TempDataDir dir;
    std::filesystem::create_directories(dir.Assets() / "templates");
    engine::testing::TempDataDir::Write(dir.Assets() / "templates" / "Bad.json",
                                     R"({ "name": "Stages", "components": [ { "type": "MySceneManager",
                                          "StartSceneIndex": 1, "datas": [ { "EnvLight": [1, 1, 1, 1] } ] } ] })");
    AssetDatabase db(dir.Assets());
    EXPECT_EQ(db.LoadTemplate("templates/Bad.json"), nullptr);
    ASSERT_TRUE(db.HasErrors());
    EXPECT_EQ(db.Errors()[0].File(), "assets/templates/Bad.json");
    EXPECT_EQ(db.Errors()[0].Pointer(), "/components/0/StartSceneIndex");
    EXPECT_NE(db.Errors()[0].Reason().find("must name an entry of datas"), std::string::npos);
}

TEST_F(StageWipeTest, TheWipeClosesSwitchesAndOpensInItsOrderOfFrames)
{
    EventManager::TriggerEvent(EventNames::GameStart); // the start stage and the start screens
    EventManager::TriggerEvent(EventNames::OpenJoy);
    EventCenter::Broadcast<int>(EventNames::SceneTransition, 1);
    SceneController* const wipe = Wipe();
    ASSERT_NE(wipe, nullptr);
    EXPECT_EQ(wipe->sceneIdx, 1) << "the screen flow hands the stage index over in the frame of the request";
    wipe->FadeoutInitPosition = {0, -15, 0};
    wipe->closeCurve = Curve::Linear(0, 0, 1, 1);
    wipe->openCurve = Curve::Linear(0, 0, 1, 1);

    struct Seen {
        float distance = 0.0f;
        float vy = 0.0f;
        bool collider = false;
        std::string stage;
    };
    std::vector<Seen> seen(1);
    Rigidbody* const rb = mover->GetComponent<Rigidbody>();
    while (frame < 260) {
        rb->SetVelocity({0, 0, 0}); // so each frame shows the push of that frame alone
        Step(1);
        SceneController* const live = Wipe();
        Seen s;
        s.distance = live != nullptr ? live->mat()->GetFloat(Material::kDistance) : -1.0f;
        s.vy = rb->Velocity().y;
        s.collider = collider->Enabled();
        s.stage = stages->CurrentScene ? stages->CurrentScene->name : "";
        seen.push_back(s);
    }
    // Frame 1 is the panel's first frame: the wipe starts, its clock at 0.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"FadeOutStart @1", "FadeInFinish @257"}));
    EXPECT_FLOAT_EQ(seen[1].distance, 2500.0f);
    EXPECT_FLOAT_EQ(seen[65].distance, 1250.0f) << "half way through the closing";
    EXPECT_FLOAT_EQ(seen[128].distance, 2500.0f / 128.0f);
    // Pushed up from the first frame more than DelayTime (0.2 s) in.
    EXPECT_EQ(seen[13].vy, 0.0f);
    EXPECT_FLOAT_EQ(seen[14].vy, 5.0f);
    // The switch: once, at the first frame the closing time has run out.
    EXPECT_EQ(seen[128].stage, "Stage0");
    EXPECT_EQ(seen[129].stage, "Stage1");
    EXPECT_FLOAT_EQ(seen[129].distance, 0.0f) << "the opening starts closed";
    EXPECT_FLOAT_EQ(seen[193].distance, 1250.0f);
    EXPECT_FLOAT_EQ(seen[256].vy, 5.0f) << "pushed for the whole opening";
    for (int f = 1; f <= 256; ++f) EXPECT_FALSE(seen[f].collider) << "frame " << f;
    EXPECT_TRUE(seen[257].collider);
    EXPECT_EQ(seen[257].distance, -1.0f) << "the panel removed itself";
    EXPECT_EQ(StageObjects(), (std::vector<std::string>{"Stage1"}));
    EXPECT_EQ(Count("JoyPanel"), 1) << "the joystick went with FadeOutStart and came back with FadeInFinish";
}

TEST_F(StageWipeTest, TheWipePutsThePlayerAtItsInitPositionAndHoldsAtTimeScaleZero)
{
    EventCenter::Broadcast<int>(EventNames::SceneTransition, 2);
    Wipe()->FadeoutInitPosition = {1, -14, 0};
    Step(64);
    const float held = Wipe()->mat()->GetFloat(Material::kDistance);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_FLOAT_EQ(Wipe()->mat()->GetFloat(Material::kDistance), held) << "the wipe holds where it is";
    Time::SetTimeScale(1.0f);
    Step(65);
    EXPECT_EQ(stages->CurrentScene->name, "Stage2");
    // Put there at the switch; the opening pushes through velocity only (no physics here).
    EXPECT_EQ(mover->transform().Position(), Vector3(1, -14, 0));
}

TEST_F(StageWipeTest, CurvesOutsideZeroToOneAreClampedAndTheOpeningFollowsFlyUpTime)
{
    EventCenter::Broadcast<int>(EventNames::SceneTransition, 1);
    SceneController* const wipe = Wipe();
    wipe->closeCurve = Curve::Linear(0, -0.5f, 1, 1.5f);
    wipe->openCurve = Curve::Linear(0, 0, 1, 1);
    wipe->flyUpTime = 1.0f;
    Step(1);
    EXPECT_FLOAT_EQ(wipe->mat()->GetFloat(Material::kDistance), 2500.0f) << "below 0: fully open";
    Step(120);
    EXPECT_FLOAT_EQ(wipe->mat()->GetFloat(Material::kDistance), 0.0f) << "above 1: closed";
    Step(8 + 64);
    EXPECT_FLOAT_EQ(wipe->mat()->GetFloat(Material::kDistance), 2500.0f) << "open after flyUpTime, still running";
    EXPECT_NE(Wipe(), nullptr);
}

} // namespace
} // namespace game::screentest
