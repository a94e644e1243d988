/*
 * Places labels on the canvas at world positions and checks where they land and how long they
 * stay. Followers are placed again as their target moves, while damage numbers take their place
 * once and go after four seconds; the last test opens a debug panel by key. A test builds a
 * PanelFixture, adds a camera where positions matter, gets a label from the fixture's manager or
 * by Instantiate, and advances time with Tick. Expected positions are in canvas units, 96 to a
 * world unit. Time scale, screen size and injected keys are process-wide state set through static
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenPlayer.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterStars.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/DamageNumber.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIFollower.h"
#include "tests/game/UI/PanelFixture.h"

namespace game::uitest {
namespace {

// The main camera at the origin showing 5 units up and down: 96 pixels a unit
// on 960 pixels, the world origin at the screen centre.
Camera* MainCamera()
{
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = kMainCameraTag;
    // Ten units back, the camera has the targets in front of it, including those at z 3 and 4.
    // Their depth must not change where a label lands.
    go->transform().SetPosition({0, 0, -10});
    return go->AddComponent<Camera>();
}

// Builds the smallest label a follower can move: a sized rectangle with a text. It has no
// UIFollower, so a test can see whether CreateFollowUI adds one.
GameObject* LabelTemplate(PanelFixture& f, const std::string& name)
{
    GameObject* p = f.Prototype(name);
    p->AddComponent<RectTransform>()->SetSizeDelta({120, 40});
    p->AddComponent<Text>();
    return p;
}

TEST(FollowUI, FollowsItsTargetAfterTheCameraAndStaysWhenTheTargetIsGone)
{
    PanelFixture f;
    MainCamera();
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, 2.5f, 0});
    // The offset is in world units and is added to the target before projection: 2.5 + 1 = 3.5
    // units up, times 96 gives 336.
    GameObject* bar = f.manager->CreateFollowUI(LabelTemplate(f, "HpBar"), player, {0, 1, 0});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().Parent(), &f.canvasObject->transform());
    const UIFollower* follower = bar->GetComponent<UIFollower>();
    ASSERT_NE(follower, nullptr);
    // The template carried no follower, so this is the mode CreateFollowUI gives: placed at the
    // after-camera notice, when the camera has taken its place for the frame.
    EXPECT_EQ(follower->update, UIManager::UIFollowUpdate::OnVistrelUpdate);

    f.Tick();
    EXPECT_EQ(bar->transform().LocalPosition(), Vector3(0, 336, 0)); // (0, 3.5) is 336 px above the centre
    // (-1, -1) plus the offset is (-1, 0), so -96 across and 0 up. The target's z of 4 must not
    // reach the label, whose z stays 0.
    player->transform().SetPosition({-1, -1, 4});
    f.Tick();
    EXPECT_EQ(bar->transform().LocalPosition(), Vector3(-96, 0, 0));

    // A follower without a target keeps the last place it was given; it neither jumps to the
    // canvas centre nor goes away with the target.
    Destroy(player);
    f.Tick(2);
    EXPECT_EQ(bar->transform().LocalPosition(), Vector3(-96, 0, 0));
}

// On a 1080 x 1920 window the canvas keeps its 540 x 960 units, two pixels
// each: a point at the screen centre lands on the canvas origin, one at the
// bottom-left corner on the canvas's corner, shown at screen pixel (0, 0).
TEST(FollowUI, PlacementHoldsOnABiggerWindow)
{
    PanelFixture f;
    Screen::SetSize(1080, 1920);
    MainCamera();
    GameObject* centre = GameObject::Create("Centre");
    GameObject* corner = GameObject::Create("Corner");
    // The window shows 10 units over 1920 pixels, 192 pixels a unit, so half its width is 540 /
    // 192 = 2.8125 units. At two pixels a canvas unit, the corner is (-270, -480).
    corner->transform().SetPosition({-2.8125f, -5, 0});
    GameObject* a = f.manager->CreateFollowUI(LabelTemplate(f, "A"), centre, Vector3::Zero());
    GameObject* b = f.manager->CreateFollowUI(LabelTemplate(f, "B"), corner, Vector3::Zero());
    f.Tick();
    EXPECT_EQ(a->transform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(b->transform().LocalPosition(), Vector3(-270, -480, 0));
    EXPECT_EQ(f.canvas->CanvasToScreenPoint(b->transform().LocalPosition().XY()), Vector2(0, 0));
}

// Runs three followers of one target, each with its own mode, and sets off one kind of step at a
// time to see which label moves.
TEST(FollowUI, EachModeMovesOnlyAtItsOwnStep)
{
    PanelFixture f;
    MainCamera();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({1, 0, 0});
    // The mode is set on the template and the copies are made with Instantiate, because
    // CreateFollowUI takes no mode.
    auto followerTemplate = [&](const std::string& name, UIManager::UIFollowUpdate mode) {
        GameObject* p = LabelTemplate(f, name);
        UIFollower* follower = p->AddComponent<UIFollower>();
        follower->update = mode;
        return p;
    };
    using Mode = UIManager::UIFollowUpdate;
    GameObject* camera = Instantiate(*followerTemplate("Camera", Mode::OnVistrelUpdate), &f.canvasObject->transform());
    GameObject* frame = Instantiate(*followerTemplate("Frame", Mode::OnFrameUpdate), &f.canvasObject->transform());
    GameObject* physics = Instantiate(*followerTemplate("Physics", Mode::OnPhysicsUpdate), &f.canvasObject->transform());
    // The target is set on the copies, not on the templates. Until its own step comes, a label
    // rests at the canvas origin, which is what the zero checks below rely on.
    for (GameObject* go : {camera, frame, physics}) go->GetComponent<UIFollower>()->Target = target;

    // Raises the after-camera notice by itself, outside a frame, so neither the frame step nor a
    // physics step runs with it.
    f.ui->AfterCamera().Invoke();
    EXPECT_EQ(camera->transform().LocalPosition(), Vector3(96, 0, 0));
    EXPECT_EQ(frame->transform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(physics->transform().LocalPosition(), Vector3::Zero());

    // With game time stopped a tick still runs the frame step, which separates the frame follower
    // from the physics one.
    Time::SetTimeScale(0.0f); // no physics steps
    f.Tick();
    EXPECT_EQ(frame->transform().LocalPosition(), Vector3(96, 0, 0));
    EXPECT_EQ(physics->transform().LocalPosition(), Vector3::Zero());
    Time::SetTimeScale(1.0f);
    f.Tick();
    EXPECT_EQ(physics->transform().LocalPosition(), Vector3(96, 0, 0));

    // Disabling must take the follower off the notice. The target then moves to the origin: the
    // disabled label keeps its 96 while the frame follower goes to 0.
    camera->GetComponent<UIFollower>()->SetEnabled(false);
    target->transform().SetPosition({0, 0, 0});
    f.Tick();
    EXPECT_EQ(camera->transform().LocalPosition(), Vector3(96, 0, 0)) << "off the notice while disabled";
    EXPECT_EQ(frame->transform().LocalPosition(), Vector3::Zero());
}

// Gives the manager what CreateDamageUI needs: a template with a text and a pop tween, two
// distinct fonts and an offset of one unit up. Without it the manager has no template and returns
// null.
struct DamageKit {
    explicit DamageKit(PanelFixture& f)
    {
        GameObject* p = f.Prototype("DamageNumber");
        p->AddComponent<RectTransform>()->SetSizeDelta({160, 50});
        p->AddComponent<Text>();
        TweenPlayer* pop = p->AddComponent<TweenPlayer>();
        // The pop starts at half size and lasts 0.2 s, long enough to be still playing when a test
        // looks right after creation.
        pop->From = {0.5f, 0.5f, 1};
        pop->Duration = 0.2f;
        f.manager->DamageUI = TemplateRef("Resources/UI/DamageNumber.json", p);
        f.manager->NormalDmgFont = normal;
        f.manager->BlueTFont = blue;
        f.manager->DmgTextOffset = {0, 1, 0};
    }
    // Both fonts are made by their initialisers before the constructor body runs, so the body can
    // hand them on though they are declared below it. They are empty assets, told apart by
    // address.
    std::shared_ptr<const FontAsset> normal = std::make_shared<const FontAsset>();
    std::shared_ptr<const FontAsset> blue = std::make_shared<const FontAsset>();
};

TEST(DamageNumber, ShowsTheAmountOverTheTargetWithThePopAndDoesNotFollow)
{
    PanelFixture f;
    MainCamera();
    DamageKit kit(f);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({2, 1.5f, 3});

    GameObject* number = f.manager->CreateDamageUI(enemy, 25.0f);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->transform().Parent(), &f.canvasObject->transform());
    const Text* label = number->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "25");
    EXPECT_EQ(label->GetFont().Get(), kit.normal.get()) << "no player: the normal font";
    // Enemy at (2, 1.5) plus the offset gives (2, 2.5): 2 * 96 = 192 and 2.5 * 96 = 240.
    EXPECT_EQ(number->transform().LocalPosition(), Vector3(192, 240, 0));
    EXPECT_TRUE(number->GetComponent<TweenPlayer>()->IsPlaying());
    const UIDamage* damage = number->GetComponent<UIDamage>();
    EXPECT_EQ(damage->Damage, 25.0f);
    EXPECT_EQ(damage->Target.Get(), enemy);
    EXPECT_EQ(damage->BlueTFont.Get(), kit.blue.get());

    // The place was worked out once, at creation, so moving the enemy must leave the number where
    // the hit happened.
    enemy->transform().SetPosition({-3, -3, 0});
    f.Tick(3);
    EXPECT_EQ(number->transform().LocalPosition(), Vector3(192, 240, 0));
}

// 4 seconds of game time from its first frame; a pause stretches it.
TEST(DamageNumber, GoesFourSecondsOfGameTimeAfterItsFirstFrame)
{
    PanelFixture f;
    DamageKit kit(f);
    GameObject* enemy = GameObject::Create("Enemy");
    // The Ref reads as null once the object is destroyed, so the checks below can ask for it after
    // its end; a raw pointer would dangle.
    const Ref<GameObject> number(f.manager->CreateDamageUI(enemy, 7.0f));
    f.Tick(100); // its first frame, then 1.98 s
    Time::SetTimeScale(0.0f);
    f.Tick(300);
    Time::SetTimeScale(1.0f);
    f.Tick(100); // 3.98 s of game time since its first frame
    EXPECT_NE(number.Get(), nullptr);
    f.Tick(1);
    EXPECT_EQ(number.Get(), nullptr);
}

// The player's stars choose the font: blue from more than half the maximum.
TEST(DamageNumber, TheBlueFontComesWithMoreThanHalfThePlayersStars)
{
    PanelFixture f;
    DamageKit kit(f);
    LevelManager* const level = GameObject::Create("Level")->AddComponent<LevelManager>();
    GameObject* const player = GameObject::Create("Player");
    level->CurrentPlayer = player->AddComponent<Character>();
    // The stars sit on the same object as the Character that CurrentPlayer names, which is how the
    // font choice gets from the level to the count.
    CharacterStars* const stars = player->AddComponent<CharacterStars>();
    GameObject* const enemy = GameObject::Create("Enemy");
    struct Case {
        int count;
        int max;
        bool blue;
    };
    // Half of 9 is 4.5, so 4 stays normal and 5 turns blue; half of 3 is 1.5, so 2 is blue and 1
    // is not. A new number is made for each case because the font is chosen at creation.
    for (const Case c : {Case{4, 9, false}, Case{5, 9, true}, Case{9, 9, true}, Case{2, 3, true}, Case{1, 3, false}}) {
        stars->starCount = c.count;
        stars->MaxStarCount = c.max;
        const GameObject* const number = f.manager->CreateDamageUI(enemy, 3.0f);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<Text>()->GetFont().Get(), c.blue ? kit.blue.get() : kit.normal.get())
            << c.count << " of " << c.max;
    }
}

TEST(DamageNumber, FontRuleAndText)
{
    // The rule by itself: a false first argument rules blue out even at 9 of 9, and 0 of 0 is not
    // more than half.
    EXPECT_FALSE(UIDamage::UsesBlueFont(true, 4, 9));
    EXPECT_TRUE(UIDamage::UsesBlueFont(true, 5, 9));
    EXPECT_FALSE(UIDamage::UsesBlueFont(false, 9, 9));
    EXPECT_FALSE(UIDamage::UsesBlueFont(true, 0, 0));
    // Whole amounts show no decimals, and fractions show their short form: 0.1f reads "0.1", not
    // the longer digits of its nearest float.
    EXPECT_EQ(UIDamage::DamageText(25.0f), "25");
    EXPECT_EQ(UIDamage::DamageText(-3.0f), "-3");
    EXPECT_EQ(UIDamage::DamageText(0.0f), "0");
    EXPECT_EQ(UIDamage::DamageText(2.5f), "2.5");
    EXPECT_EQ(UIDamage::DamageText(0.1f), "0.1");
}

// No DamageKit here, so the manager's template is empty. Both calls must return null and leave
// nothing half-made under the canvas; the damage call also logs the reason.
TEST(DamageNumber, WithoutATemplateNothingIsShownAndTheErrorSaysWhy)
{
    PanelFixture f;
    GameObject* enemy = GameObject::Create("Enemy");
    LogCapture capture;
    EXPECT_EQ(f.manager->CreateDamageUI(enemy, 3.0f), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no DamageUI template"));
    EXPECT_EQ(f.manager->CreateFollowUI(nullptr, enemy, {}), nullptr);
    EXPECT_EQ(f.canvasObject->transform().ChildCount(), 0);
}

TEST(DebugKey, EachPressOfUOpensTheFirstDebugPanel)
{
    PanelFixture f;
    UIPanel* debug = f.PanelTemplate({.name = "Debug"});
    UIPanel* other = f.PanelTemplate({.name = "Other"});
    UIDebug* key = f.uiObject->AddComponent<UIDebug>();
    // Two entries, so that the name check below proves the first one is opened.
    key->DebugPanel = {TemplateRef("Resources/UI/DebugPanel.json", &debug->gameObject()),
                       TemplateRef("x.json", &other->gameObject())};
    f.Tick();
    EXPECT_EQ(f.canvasObject->transform().ChildCount(), 0);

    Input::InjectKey(KeyCode::U, true);
    f.Tick();
    ASSERT_EQ(f.canvasObject->transform().ChildCount(), 1);
    EXPECT_EQ(f.canvasObject->transform().GetChild(0)->gameObject().name, "Debug");
    EXPECT_TRUE(f.canvasObject->transform().GetChild(0)->gameObject().GetComponent<UIPanel>()->IsOpened());
    f.Tick(3); // held: no more
    EXPECT_EQ(f.canvasObject->transform().ChildCount(), 1);

    // A release has to be seen by a tick before the next press counts as new. That press opens a
    // second copy although the first is still there.
    Input::InjectKey(KeyCode::U, false);
    f.Tick();
    Input::InjectKey(KeyCode::U, true);
    f.Tick();
    EXPECT_EQ(f.canvasObject->transform().ChildCount(), 2);

    key->DebugPanel.clear();
    Input::InjectKey(KeyCode::U, false);
    f.Tick();
    // The capture starts after the release tick, so the error it finds comes from the press with
    // an empty list. The child count staying at 2 shows that nothing was opened.
    LogCapture capture;
    Input::InjectKey(KeyCode::U, true);
    f.Tick();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the first DebugPanel entry is not a panel template"));
    EXPECT_EQ(f.canvasObject->transform().ChildCount(), 2);
}

} // namespace
} // namespace game::uitest
