/*
 * Checks how a camera maps between world units and screen pixels, which camera counts as the main
 * one, and how a CameraBrain drives the main camera from virtual cameras. Each test builds a World
 * first, because GameObject::Create takes no world argument, and reads objects through plain
 * pointers that it never deletes. In the rig tests the virtual cameras hold priority, target,
 * limits and lens; World::Tick lets the brain pick one, and the result is read from the main
 * camera's transform. Screen size is shared state that lies outside the World, so tests whose
 * numbers rest on it set it themselves.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Core.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {

// Frame counts in the blend test rest on this step: 25 frames make 0.5 s. Changing it means
// recounting those loops.
constexpr float kDt = 0.02f;

// Needs a living World. Size is half the view's height in world units, so 5 shows 10 units from
// bottom to top.
Camera* MakeMainCamera(Vector3 at, float size)
{
    GameObject* go = GameObject::Create("Main Camera");
    // Camera::Main() goes by this tag; without it the camera would be passed over like the
    // untagged one in the main-camera test.
    go->tag = kMainCameraTag;
    go->transform().SetPosition(at);
    Camera* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
}

// The default depth of -10 equals the one the rig's main camera starts with, so tests that leave
// it out can expect z to stay at -10.
VirtualCamera* MakeVirtualCamera(const char* name, int priority, Vector3 at = {0.0f, 0.0f, -10.0f})
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    VirtualCamera* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
}

TEST(Camera, WorldAndScreenPointsOnAKnownView)
{
    Screen::SetSize(540, 960);
    World world;
    Camera* cam = MakeMainCamera({1.0f, -2.0f, -10.0f}, 5.0f); // 96 pixels per unit
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Pixels per unit are 960 / (2 * 5) = 96, measured from the screen centre (270, 480). For the
    // fourth case x is 270 + (2 - 1) * 96 = 366, y is 480 + (-1 + 2) * 96 = 576, and depth is 5 -
    // (-10) = 15.
    const Case cases[] = {
        {{1.0f, -2.0f, 0.0f}, {270.0f, 480.0f, 10.0f}},  // the camera's own point: screen centre
        {{-1.8125f, -7.0f, 0.0f}, {0.0f, 0.0f, 10.0f}},  // bottom-left corner
        {{3.8125f, 3.0f, 0.0f}, {540.0f, 960.0f, 10.0f}}, // top-right corner
        {{2.0f, -1.0f, 5.0f}, {366.0f, 576.0f, 15.0f}},  // depth counts from the camera
        {{1.0f, 10.0f, -10.0f}, {270.0f, 1632.0f, 0.0f}}, // off the screen, at the camera's depth
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // Feeds the computed point back, not the expected one, so the two conversions must undo
        // each other. The checks above keep both from being wrong in the same way.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
    }
    // A screen point at depth d lies d in front of the camera.
    EXPECT_NEAR(cam->ScreenToWorldPoint({540.0f, 480.0f, 10.0f}).x, 3.8125f, 1e-4f);
    // Depth 10 from a camera at z = -10 lands on the plane z = 0.
    EXPECT_NEAR(cam->ScreenToWorldPoint({540.0f, 480.0f, 10.0f}).z, 0.0f, 1e-6f);
}

TEST(Camera, ScreenSizeChangesTheMapping)
{
    World world;
    Camera* cam = MakeMainCamera({0.0f, 0.0f, -10.0f}, 4.0f);
    // Set after the camera exists, so the mapping has to use the current size. 400 / (2 * 4) gives
    // 50 pixels per unit, and the half view is 8 x 4 units: the point (8, 4) falls on the
    // top-right corner.
    Screen::SetSize(800, 400); // 50 pixels per unit, wider than tall
    const Vector3 s = cam->WorldToScreenPoint({8.0f, 4.0f, 0.0f});
    EXPECT_NEAR(s.x, 800.0f, 1e-3f);
    EXPECT_NEAR(s.y, 400.0f, 1e-3f);
    // The size outlives this test's World, so the usual one is put back for whatever runs next.
    Screen::SetSize(540, 960);
}

TEST(Camera, MainIsTheEnabledTaggedCamera)
{
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* other = GameObject::Create("UICamera");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr); // untagged cameras are never the main one
    Camera* main = MakeMainCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    EXPECT_EQ(Camera::Main(), main);
    // Switches off the object, not the component. Main() must follow at once, as no tick runs
    // between the switch and the check.
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), main);
    Destroy(&main->gameObject());
    // The destroyed camera is looked for after a frame has run, not straight after the Destroy
    // call.
    world.Tick(kDt);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, BadOrthographicSizesAreRefused)
{
    World world;
    Camera* cam = MakeMainCamera({}, 5.0f);
    LogCapture log;
    // Infinity and NaN need their own refusal: infinity is above zero, and any ordered comparison
    // with NaN is false, so a plain "size <= 0" test would let both through.
    for (float bad : {0.0f, -1.0f, Mathf::Infinity, std::nanf("")}) {
        cam->SetOrthographicSize(bad);
    }
    EXPECT_EQ(cam->OrthographicSize(), 5.0f);
    // One error for each refused value, while the size set before them stays in force.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

// A world with a brain and a main camera, ready to tick. Member order matters: members are
// initialised from top to bottom, so the world exists before the brain is added to it and the
// camera is created, and it is destroyed last. The world takes ownership of the brain; the pointer
// here is for looking only.
struct RigScene {
    World world;
    CameraBrain* brain = world.AddSystem(std::make_unique<CameraBrain>());
    Camera* camera = MakeMainCamera({0.0f, 0.0f, -10.0f}, 5.0f);

    RigScene()
    {
        Screen::SetSize(540, 960);
        // With no blend time a newly chosen camera takes over as a cut, so one tick is enough to
        // see its exact position.
        brain->SetBlendTime(0.0f);
    }
};

TEST(CameraRig, HighestPriorityIsLiveAndCameraControllerSwapsWork)
{
    RigScene rig;
    VirtualCamera* player = MakeVirtualCamera("PlayerCamera", 10, {1.0f, 0.0f, -10.0f});
    VirtualCamera* far = MakeVirtualCamera("ShootCameraFar", 9, {2.0f, 0.0f, -10.0f});
    VirtualCamera* near = MakeVirtualCamera("ShootCameraNear", 9, {3.0f, 0.0f, -10.0f});
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.brain->ActiveCamera(), player);
    EXPECT_FLOAT_EQ(rig.camera->transform().Position().x, 1.0f);

    // Lowering all to 9 and raising one to 10 hands it the camera.
    player->SetPriority(9);
    far->SetPriority(10);
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.brain->ActiveCamera(), far);
    EXPECT_FLOAT_EQ(rig.camera->transform().Position().x, 2.0f);

    // Equal priorities: the one enabled last is live.
    far->SetPriority(9);
    // All three cameras now stand at 9, so priority alone can't decide; switching near off and on
    // makes it the latest enabled.
    near->SetEnabled(false);
    near->SetEnabled(true);
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.brain->ActiveCamera(), near);

    // The live one going away hands over to the best remaining.
    Destroy(&near->gameObject());
    // Two ticks let the check hold whether the brain lets go of near in the frame of the destroy
    // or in the one after.
    rig.world.Tick(kDt);
    rig.world.Tick(kDt);
    EXPECT_NE(rig.brain->ActiveCamera(), nullptr);
    // Compares addresses without touching the destroyed object. Player and far are tied at 9, and
    // the test leaves open which of them wins.
    EXPECT_NE(rig.brain->ActiveCamera(), near);
}

TEST(CameraRig, FollowsItsTargetAndKeepsItsDepth)
{
    RigScene rig;
    VirtualCamera* cam = MakeVirtualCamera("PlayerCamera", 10, {0.0f, 0.0f, -10.0f});
    GameObject* player = GameObject::Create("Player");
    cam->SetFollow(&player->transform());
    cam->SetFollowOffset({0.0f, 1.0f});
    // Moved after SetFollow, so the target's position has to be read during the tick. The result
    // is (3 + 0, 4 + 1), with z taken from the virtual camera's -10 and not from the player's 0.
    player->transform().SetPosition({3.0f, 4.0f, 0.0f});
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.camera->transform().Position(), Vector3(3.0f, 5.0f, -10.0f));
    // A lost target leaves the camera where it was.
    Destroy(player);
    rig.world.Tick(kDt);
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.camera->transform().Position(), Vector3(3.0f, 5.0f, -10.0f));
}

TEST(CameraRig, ConfiningBoxClampsTheView)
{
    // The view is 5.625 x 10 units (half 2.8125 x 5).
    struct Case {
        const char* what;
        Vector2 target;
        Vector2 boundsMin, boundsMax;
        Vector2 expected;
    };
    // The centre may go as far as the bounds less half the view: 10 - 2.8125 = 7.1875 sideways and
    // 20 - 5 = 15 up or down. In the narrow case the box is 2 wide against a view of 5.625, so x
    // rests at (1 + 3) / 2 = 2 while y, which has room, stays at 3.
    const Case cases[] = {
        {"inside: untouched", {0.0f, 0.0f}, {-10.0f, -20.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}},
        {"past the right edge", {9.0f, 0.0f}, {-10.0f, -20.0f}, {10.0f, 20.0f}, {7.1875f, 0.0f}},
        {"past the bottom edge", {0.0f, -19.0f}, {-10.0f, -20.0f}, {10.0f, 20.0f}, {0.0f, -15.0f}},
        {"corner", {-50.0f, 50.0f}, {-10.0f, -20.0f}, {10.0f, 20.0f}, {-7.1875f, 15.0f}},
        {"box narrower than the view: its middle", {4.0f, 3.0f}, {1.0f, -20.0f}, {3.0f, 20.0f}, {2.0f, 3.0f}},
        {"corners given the other way round", {9.0f, 0.0f}, {10.0f, 20.0f}, {-10.0f, -20.0f}, {7.1875f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so no virtual camera from the case before competes for the main
        // camera.
        RigScene rig;
        VirtualCamera* cam = MakeVirtualCamera("PlayerCamera", 10);
        GameObject* player = GameObject::Create("Player");
        player->transform().SetPosition(c.target);
        cam->SetFollow(&player->transform());
        cam->SetBounds(c.boundsMin, c.boundsMax);
        cam->SetConfineToBounds(true);
        rig.world.Tick(kDt);
        const Vector3 p = rig.camera->transform().Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -10.0f);
    }
}

// A box collider confines the camera's centre (not its view) to the box as it lies in the
// world, disabled or not, read afresh each frame: resizing the box moves the camera.
TEST(CameraRig, AConfineBoxHoldsTheCameraCentreInsideTheBoxAsItIsNow)
{
    // The expected right edge tells the two kinds of confinement apart: holding the centre gives x
    // = 7, whereas holding the whole view would give 7 - 2.8125 = 4.1875.
    struct Case {
        const char* what;
        Vector2 target;
        Vector2 expected;
    };
    // The box: 6 x 4 at (1, 2) scaled by 2 -> x from -5 to 7, y from -2 to 6.
    const Case cases[] = {
        {"inside: untouched", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"past the right edge", {9.0f, 1.0f}, {7.0f, 1.0f}},
        {"past the bottom left corner", {-30.0f, -30.0f}, {-5.0f, -2.0f}},
        {"on the top edge", {2.0f, 6.0f}, {2.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RigScene rig;
        VirtualCamera* cam = MakeVirtualCamera("PlayerCamera", 10);
        GameObject* player = GameObject::Create("Player");
        player->transform().SetPosition(c.target);
        cam->SetFollow(&player->transform());
        GameObject* boxObject = GameObject::Create("CameraBox");
        boxObject->transform().SetPosition({1.0f, 2.0f, 0.0f});
        boxObject->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        BoxCollider* box = boxObject->AddComponent<BoxCollider>();
        box->SetSize({6.0f, 4.0f, 1.0f});
        // Switched off on purpose: the box serves as a shape to read, so confinement must not
        // depend on the collider being enabled.
        box->SetEnabled(false);
        cam->SetConfineBox(box);
        rig.world.Tick(kDt);
        const Vector3 p = rig.camera->transform().Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -10.0f);
    }

    // One rig is kept through the following steps, so the box changes under a camera that is
    // already live. The player stays at x = 9 throughout; 8 units of width around 0 hold the
    // camera at 4.
    RigScene rig;
    VirtualCamera* cam = MakeVirtualCamera("PlayerCamera", 10);
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({9.0f, 0.0f});
    cam->SetFollow(&player->transform());
    BoxCollider* box = GameObject::Create("CameraBox")->AddComponent<BoxCollider>();
    box->SetSize({8.0f, 8.0f, 1.0f});
    cam->SetConfineBox(box);
    rig.world.Tick(kDt);
    EXPECT_NEAR(rig.camera->transform().Position().x, 4.0f, 1e-4f);
    box->SetSize({0.0f, 8.0f, 1.0f}); // no width: held on the middle
    rig.world.Tick(kDt);
    EXPECT_NEAR(rig.camera->transform().Position().x, 0.0f, 1e-4f);
    Destroy(box->gameObject()); // a box that is gone confines nothing
    rig.world.Tick(kDt);
    rig.world.Tick(kDt);
    // Back at 9, which shows that each frame starts from the target and not from the last confined
    // position.
    EXPECT_NEAR(rig.camera->transform().Position().x, 9.0f, 1e-4f);
}

// No follow target here: the limits apply to the virtual camera's own position as well.
TEST(CameraRig, ConfinementUsesTheLensOfTheLiveCamera)
{
    RigScene rig;
    VirtualCamera* cam = MakeVirtualCamera("Wide", 10);
    cam->SetOrthographicSize(10.0f); // half view 5.625 x 10
    cam->SetBounds({-20.0f, -12.0f}, {20.0f, 12.0f});
    cam->SetConfineToBounds(true);
    cam->transform().SetPosition({0.0f, 11.0f, -10.0f});
    rig.world.Tick(kDt);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 10.0f);
    // 12 - 10 = 2 with the live camera's lens. The size 5 that the main camera was made with would
    // have given 7.
    EXPECT_NEAR(rig.camera->transform().Position().y, 2.0f, 1e-4f);
}

TEST(CameraRig, BlendsToANewLiveCameraOverTheBlendTime)
{
    RigScene rig;
    // Replaces the zero set by RigScene, which would turn the change of camera into a cut.
    rig.brain->SetBlendTime(1.0f);
    VirtualCamera* a = MakeVirtualCamera("A", 10, {0.0f, 0.0f, -10.0f});
    VirtualCamera* b = MakeVirtualCamera("B", 5, {10.0f, 0.0f, -10.0f});
    rig.world.Tick(kDt);
    EXPECT_EQ(rig.camera->transform().Position().x, 0.0f); // the first shot is a cut
    EXPECT_FALSE(rig.brain->IsBlending());

    b->SetPriority(20);
    // 25 frames of 0.02 s are 0.5 s of the 1 s blend.
    for (int i = 0; i < 25; ++i) { // half the blend
        rig.world.Tick(kDt);
    }
    EXPECT_TRUE(rig.brain->IsBlending());
    EXPECT_NEAR(rig.camera->transform().Position().x, 5.0f, 1e-3f); // eased: halfway at half time
    // One frame more than the other half needs, since 0.02 summed as floats may end just short of
    // 1.
    for (int i = 0; i < 26; ++i) {
        rig.world.Tick(kDt);
    }
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_FLOAT_EQ(rig.camera->transform().Position().x, 10.0f);
    (void)a;

    LogCapture log;
    // A negative time is refused with an error and the earlier 1 s stays.
    rig.brain->SetBlendTime(-1.0f);
    EXPECT_EQ(rig.brain->BlendTime(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blend time"));
}

TEST(CameraRig, NothingHappensWithoutCameras)
{
    // Built by hand because RigScene would bring a main camera with it.
    World world;
    CameraBrain* brain = world.AddSystem(std::make_unique<CameraBrain>());
    MakeVirtualCamera("Lonely", 10, {5.0f, 5.0f, -10.0f});
    world.Tick(kDt); // no main camera: no crash, no choice
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    Destroy(GameObject::Find("Lonely"));
    world.Tick(kDt);
    Camera* cam = MakeMainCamera({1.0f, 1.0f, -10.0f}, 5.0f); // and now no virtual camera
    world.Tick(kDt);
    // The main camera keeps the place it was made at, neither reset nor drawn to where the
    // destroyed virtual camera stood.
    EXPECT_EQ(cam->transform().Position(), Vector3(1.0f, 1.0f, -10.0f));
}

} // namespace
} // namespace engine
