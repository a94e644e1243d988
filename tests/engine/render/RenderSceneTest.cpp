/*
 * Runs whole frames against an offscreen picture and checks single pixels, draw counts and
 * component state. Most tests build an OffscreenScene, add renderers, tick its world and then read
 * pixels, which are compared with a small tolerance. The picture changes only when a frame is
 * drawn, so every change needs a tick or a DrawFrame call before its pixels are read. World x and
 * y become pixels as 270 + 96x and 480 + 96y, unless a test moves the camera or changes its size.
 * The last two tests cover a backend that draws nothing and frames drawn only on request.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/PixelProbe.h"

namespace engine {
namespace {

using test::Near;
using test::PixelAtScreen;
using test::ToRgba;

// 50 ticks make one second; the loop counts below rely on it.
constexpr float kDt = 0.02f;
// Unlike any colour drawn below, so a renderer that is missing can't pass for one that was drawn.
const Color kBackground{0.2f, 0.3f, 0.4f, 1.0f};

// A world with an offscreen picture (540 x 960) and a main camera at the origin showing five
// units above and below: 96 pixels per unit.
struct OffscreenScene {
    // Must stay the first member: the next initialiser calls AddSystem on it, and members are
    // built in declaration order.
    World world;
    // The world takes ownership of the system; this pointer only borrows it and must not outlive
    // the world.
    RenderSystem* render = world.AddSystem(std::make_unique<RenderSystem>(CreateOffscreenBackend()));
    Camera* camera = nullptr;

    OffscreenScene()
    {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = kMainCameraTag;
        // The camera sits at negative z, so among the sprites around z = 0 the one with the
        // smaller z is nearer.
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground);
    }

    // With the default size a circle is 96 pixels across. The component is returned so that a test
    // can go on changing it; its object is reached through gameObject().
    SpriteRenderer* Sprite(Vector3 at, Color color, Shape shape = Shape::Circle, Vector2 size = {1.0f, 1.0f})
    {
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->SetColor(color);
        s->SetShape(shape);
        s->SetSize(size);
        return s;
    }

    // Counts pixels from the bottom-left corner. A point outside the picture gives -1 in each
    // channel instead of failing.
    test::Rgba At(int x, int y) const { return PixelAtScreen(render->Backend(), x, y); }
};

TEST(RenderScene, CircleSpriteLandsWhereTheCameraPutsIt)
{
    OffscreenScene scene;
    scene.Sprite({1.0f, 2.0f, 0.0f}, Color::Red());
    scene.world.Tick(kDt);

    // 270 + 1 x 96 = 366 across and 480 + 2 x 96 = 672 up.
    const Vector3 p = scene.camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(p.x, 366.0f);
    EXPECT_FLOAT_EQ(p.y, 672.0f);
    EXPECT_TRUE(Near(scene.At(366, 672), ToRgba(Color::Red())));
    EXPECT_TRUE(Near(scene.At(366 + 40, 672), ToRgba(Color::Red())));  // inside the 48-pixel radius
    EXPECT_TRUE(Near(scene.At(366 + 60, 672), ToRgba(kBackground)));    // just beyond it
    EXPECT_TRUE(Near(scene.At(366, 672 - 60), ToRgba(kBackground)));
    EXPECT_EQ(scene.render->LastDrawnCount(), 1u);

    // The same frame, as a file.
    const auto file = std::filesystem::temp_directory_path() / "render_scene_test.png";
    ASSERT_TRUE(scene.render->SavePng(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // A PNG may load with another pixel layout; converting to 32 bits per pixel is what lets the
    // code below index the row as Uint32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    // Surface rows run from the top while screen y runs from the bottom, so height 672 of 960 is
    // row 959 - 672 = 287.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + (959 - 672) * rgba->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[366], rgba->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST(RenderScene, CameraMovesThePicture)
{
    OffscreenScene scene;
    scene.Sprite({1.0f, 2.0f, 0.0f}, Color::Green());
    // Puts the camera straight over the sprite, which must then appear at the centre pixel (270,
    // 480). Its z stays at -10 so the sprite remains in front.
    scene.camera->transform().SetPosition({1.0f, 2.0f, -10.0f});
    scene.camera->SetOrthographicSize(10.0f); // 48 pixels per unit: the circle's radius is 24
    scene.world.Tick(kDt);
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Green())));
    EXPECT_TRUE(Near(scene.At(270 + 30, 480), ToRgba(kBackground)));
}

TEST(RenderScene, SortingLayerThenOrderThenDepthDecideWhatIsOnTop)
{
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aOnTop;
    };
    // Each row isolates one rule: the first gives the lower layer a far higher order, the depth
    // rows keep layer and order equal, and the last makes all three equal, so b wins by being
    // created later.
    const Case cases[] = {
        {"higher layer wins over order", 1, 0, 0.0f, 0, 50, 0.0f, true},
        {"higher order in one layer", 0, 3, 0.0f, 0, 2, 0.0f, true},
        {"nearer the camera", 0, 0, -1.0f, 0, 0, 1.0f, true},
        {"farther loses", 0, 0, 1.0f, 0, 0, -1.0f, false},
        {"ties go to the later one", 0, 0, 0.0f, 0, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenScene scene;
        // Both boxes cover the centre completely, so the pixel there shows only whichever was
        // drawn last.
        SpriteRenderer* a = scene.Sprite({0.0f, 0.0f, c.zA}, Color::Red(), Shape::Box);
        SpriteRenderer* b = scene.Sprite({0.0f, 0.0f, c.zB}, Color::Blue(), Shape::Box);
        a->SetSortingLayer(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayer(c.layerB);
        b->SetSortingOrder(c.orderB);
        scene.world.Tick(kDt);
        EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(c.aOnTop ? Color::Red() : Color::Blue())));
    }
}

TEST(RenderScene, InactiveDisabledPrototypeAndDestroyedRenderersAreNotDrawn)
{
    OffscreenScene scene;
    SpriteRenderer* hidden = scene.Sprite({0.0f, 0.0f, 0.0f}, Color::Red());
    hidden->gameObject().SetActive(false);
    SpriteRenderer* off = scene.Sprite({0.0f, 0.0f, 0.0f}, Color::Red());
    off->SetEnabled(false);
    // A prototype is a template for Instantiate: it must not be drawn itself, though its renderer
    // is enabled.
    GameObject* proto = GameObject::CreatePrototype("Template");
    proto->AddComponent<SpriteRenderer>()->SetColor(Color::Red());
    SpriteRenderer* gone = scene.Sprite({0.0f, 0.0f, 0.0f}, Color::Red());
    Destroy(&gone->gameObject());

    scene.world.Tick(kDt); // the destroy takes effect at the end of this frame
    scene.world.Tick(kDt);
    EXPECT_EQ(scene.render->LastDrawnCount(), 0u);
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(kBackground)));

    // A copy of the template draws.
    GameObject* copy = Instantiate(*proto);
    ASSERT_NE(copy, nullptr);
    // Two are drawn now: the copy and this re-enabled sprite. The first sprite's object is still
    // inactive.
    off->SetEnabled(true);
    scene.world.Tick(kDt);
    EXPECT_EQ(scene.render->LastDrawnCount(), 2u);
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Red())));
    // The test made the prototype, so it also removes it.
    GameObject::DestroyPrototype(proto);
}

TEST(RenderScene, MaterialPropertiesChangeTheFill)
{
    struct Case {
        const char* what;
        Color base;
        Color emission;
        float onHit;
        Color expected;
    };
    // Emission is added at full strength, not scaled by its alpha: 0.4 green at alpha 0.4 still
    // adds 0.4. The flash blends towards white, so black at 0.5 becomes 0 + (1 - 0) x 0.5 = 0.5.
    const Case cases[] = {
        {"base only", Color(0.5f, 0.0f, 0.0f), Color::Clear(), 0.0f, Color(0.5f, 0.0f, 0.0f)},
        {"emission adds", Color(0.5f, 0.0f, 0.0f), Color(0.0f, 0.4f, 0.0f, 0.4f), 0.0f, Color(0.5f, 0.4f, 0.0f)},
        {"hit flash turns white", Color(0.5f, 0.0f, 0.0f), Color::Clear(), 1.0f, Color::White()},
        {"half a flash", Color(0.0f, 0.0f, 0.0f), Color::Clear(), 0.5f, Color(0.5f, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenScene scene;
        GameObject* go = GameObject::Create("Model");
        auto* model = go->AddComponent<MeshRenderer>();
        model->SetShape(Shape::Box);
        model->material().SetColor("_Color", c.base);
        model->material().SetColor("_EmissionColor", c.emission);
        model->material().SetFloat("_OnHit", c.onHit);
        scene.world.Tick(kDt);
        EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(c.expected)));
    }
}

TEST(RenderScene, LineDrawsItsPointsAndLoopsWhenAsked)
{
    OffscreenScene scene;
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    // The count comes first because SetPosition accepts only indices below it, as the end of this
    // test shows.
    line->SetPositionCount(3);
    line->SetPosition(0, {-2.0f, 0.0f, 0.0f});
    line->SetPosition(1, {2.0f, 0.0f, 0.0f});
    line->SetPosition(2, {2.0f, 2.0f, 0.0f});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.2f);
    line->SetStartColor(Color::Yellow());
    line->SetEndColor(Color::Yellow());
    scene.world.Tick(kDt);
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Yellow())));       // on the first leg
    // The middle of the second leg is (2, 1), which is pixel (462, 576).
    EXPECT_TRUE(Near(scene.At(270 + 192, 480 + 96), ToRgba(Color::Yellow()))); // on the second
    // The closing leg's middle is (0, 1), pixel (270, 576). The first leg runs 96 pixels lower and
    // is only about 19 wide, so it can't colour this point.
    const int closingX = 270 - 0;                                          // middle of (-2,0)-(2,2)
    EXPECT_TRUE(Near(scene.At(closingX, 480 + 96), ToRgba(kBackground)));
    line->SetLoop(true);
    scene.world.Tick(kDt);
    EXPECT_TRUE(Near(scene.At(closingX, 480 + 96), ToRgba(Color::Yellow())));

    LogCapture log;
    // Three points have indices 0 to 2, so 3 is one past the end: it is logged and the line
    // doesn't grow.
    line->SetPosition(3, {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "point 3"));
    EXPECT_EQ(line->PositionCount(), 3);
}

// Bullet trails set their width as a line from start to end in the curve's own keys; it must read
// as that line whatever curve the template had (two keys or not, any wrap).
TEST(RenderScene, ALinearTrailWidthReadsAsTheLineFromStartToEnd)
{
    OffscreenScene scene;
    GameObject* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    const Curve templates[] = {Curve::Constant(0.0f, 1.0f, 3.0f), Curve({{0.0f, 1.0f, 0.0f, 0.0f}}),
                               Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}})};
    // Taken by value because the loop changes the wrap mode of its own copy.
    for (Curve curve : templates) {
        curve.postWrap = Curve::WrapMode::PingPong;
        trail->SetWidthCurve(curve);
        trail->SetLinearWidth(0.15f, 0.0f);
        const Curve line = Curve::Linear(0.0f, 0.15f, 1.0f, 0.0f);
        // -1 and 2.5 lie outside the keys, so a wrap mode left over from the template would show.
        // Inside, 0.25 should read 0.15 x 0.75 = 0.1125.
        for (const float u : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.5f}) {
            // Compared exactly, not within a tolerance: both curves must compute the same float.
            EXPECT_EQ(trail->WidthCurve().Evaluate(u), line.Evaluate(u)) << u;
        }
    }
}

TEST(RenderScene, TrailPointsAgeOutAfterItsTime)
{
    OffscreenScene scene;
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.35f);
    // Far below the one unit moved per frame, so every frame adds a point.
    trail->SetMinVertexDistance(0.05f);
    // One unit per 0.1 s frame: points are kept at ages 0, 0.1, 0.2, 0.3 and dropped at 0.4.
    for (int i = 0; i < 10; ++i) {
        go->transform().SetPosition({static_cast<float>(i) - 4.0f, 0.0f, 0.0f});
        scene.world.Tick(0.1f);
    }
    EXPECT_EQ(trail->PositionCount(), 4);
    // Index 0 is the oldest point. The last frame is at x = 5, so the point aged 0.3 s is at 5 - 3
    // = 2.
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 2.0f);
    EXPECT_FLOAT_EQ(trail->GetPosition(3).x, 5.0f);
    // The band behind the object is drawn: halfway between the oldest and the newest point.
    EXPECT_FALSE(Near(scene.At(270 + 96 * 3, 480), ToRgba(kBackground)));

    // Standing still, the old points go and only the one at the object stays.
    for (int i = 0; i < 5; ++i) {
        scene.world.Tick(0.1f);
    }
    EXPECT_EQ(trail->PositionCount(), 1);

    // Not emitting: nothing new, the last point ages out too.
    trail->SetEmitting(false);
    // The object moves on purpose: with emission on, each of these steps would add a point. Five
    // frames make 0.5 s, longer than the 0.35 s a point lives.
    for (int i = 0; i < 5; ++i) {
        go->transform().Translate({1.0f, 0.0f, 0.0f});
        scene.world.Tick(0.1f);
    }
    EXPECT_EQ(trail->PositionCount(), 0);

    trail->SetEmitting(true);
    scene.world.Tick(0.1f);
    EXPECT_EQ(trail->PositionCount(), 1);
    // Takes effect at once, with no tick needed.
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

// A one-shot effect template: five particles at once, each living 0.2 s.
GameObject* MakeBurstTemplate(ParticleStopAction action, bool loop)
{
    // The caller owns the prototype and must pass it to DestroyPrototype.
    GameObject* proto = GameObject::CreatePrototype("Sparks");
    auto* ps = proto->AddComponent<ParticleSystem>();
    // Shorter than the particle lifetime, so a looping copy starts a new burst while the previous
    // one is still alive and never runs empty.
    ps->SetDuration(0.1f);
    ps->SetLoop(loop);
    // No steady emission, so the burst is the only source and the count is exactly 5.
    ps->SetRateOverTime(0.0f);
    ps->SetBursts({{0.0f, 5}});
    ps->SetStartLifetime(0.2f);
    ps->SetStopAction(action);
    return proto;
}

TEST(RenderScene, ParticleCopyRemovesItselfWhenFinished)
{
    struct Case {
        const char* what;
        ParticleStopAction action;
        bool loop;
        bool gone;
        bool active;
    };
    // When gone is true the active column isn't checked. In the last row the Destroy action never
    // fires, because a loop doesn't finish by itself.
    const Case cases[] = {
        {"one-shot removes itself", ParticleStopAction::Destroy, false, true, false},
        {"kept when its data says so", ParticleStopAction::None, false, false, true},
        {"switched off when its data says so", ParticleStopAction::Disable, false, false, false},
        {"a loop keeps going", ParticleStopAction::Destroy, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenScene scene;
        GameObject* proto = MakeBurstTemplate(c.action, c.loop);
        GameObject* copy = Instantiate(*proto, Vector3{1.0f, 1.0f, 0.0f}, Quaternion::Identity());
        ASSERT_NE(copy, nullptr);
        auto* ps = copy->GetComponent<ParticleSystem>();
        EXPECT_TRUE(ps->IsPlaying());
        // The burst is already out before the first tick, right after Instantiate.
        EXPECT_EQ(ps->ParticleCount(), 5);
        // The raw pointer would dangle once the copy removes itself; the Ref turns false instead
        // and can still be tested.
        const Ref<GameObject> ref(copy);
        for (int i = 0; i < 20; ++i) { // 0.4 s
            scene.world.Tick(kDt);
        }
        EXPECT_EQ(!ref, c.gone);
        if (ref) {
            EXPECT_EQ(ref->ActiveSelf(), c.active);
        }
        GameObject::DestroyPrototype(proto);
    }
}

TEST(RenderScene, StoppedLoopFinishesOnceItsParticlesAreGone)
{
    OffscreenScene scene;
    GameObject* proto = MakeBurstTemplate(ParticleStopAction::Destroy, true);
    ParticleSystem* ps = Instantiate(*proto)->GetComponent<ParticleSystem>();
    const Ref<GameObject> ref(&ps->gameObject());
    // 0.6 s is several lifetimes and six rounds of the loop, so still having particles proves that
    // it repeats.
    for (int i = 0; i < 30; ++i) {
        scene.world.Tick(kDt);
    }
    // Has to stop the test on failure, since ps belongs to this object and is used next.
    ASSERT_TRUE(ref);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Stopping ends emission only. The system counts as alive while particles remain, and its stop
    // action waits for them.
    EXPECT_TRUE(ps->IsAlive());
    scene.world.Tick(kDt);
    EXPECT_TRUE(ref); // the last particles are still flying
    // Together with the tick above this is 0.32 s, more than the 0.2 s the last particles can
    // live.
    for (int i = 0; i < 15; ++i) {
        scene.world.Tick(kDt);
    }
    EXPECT_FALSE(ref);
    GameObject::DestroyPrototype(proto);
}

TEST(RenderScene, ParticlesFallAndDrawInTheStartColour)
{
    OffscreenScene scene;
    GameObject* go = GameObject::Create("Glow");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Stopped and emptied first, so the one particle from Emit is the only one and the final count
    // of 1 is exact.
    ps->Stop();
    ps->Clear();
    // Without a start speed, gravity alone moves the particle.
    ps->SetStartSpeed(0.0f);
    ps->SetStartSize(1.0f);
    // Long enough that after a second it has neither expired nor faded much.
    ps->SetStartLifetime(10.0f);
    ps->SetStartColor(Color::Magenta());
    ps->SetGravityModifier(1.0f);
    ps->SetStopAction(ParticleStopAction::None);
    ps->Emit(1);
    scene.world.Tick(kDt);
    // Fallen a little, still covering the centre, nearly opaque.
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Magenta()), 6));
    for (int i = 0; i < 50; ++i) { // 1 s: about 5 units down
        scene.world.Tick(kDt);
    }
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(kBackground)));
    // Leaving the spot doesn't end a particle; only its lifetime does.
    EXPECT_EQ(ps->ParticleCount(), 1);
}

TEST(RenderScene, OverlaysDrawAfterTheWorldInOrder)
{
    OffscreenScene scene;
    scene.Sprite({0.0f, 0.0f, 0.0f}, Color::Red(), Shape::Box);
    // Added before the overlay of order 1 yet expected on top of it, which shows that the order
    // number decides and not the order of adding. Both fill the same square around the centre.
    scene.render->AddOverlay(2, [](DrawContext& d) { d.FillRect(260, 470, 20, 20, Color::Blue()); });
    const uint64_t first = scene.render->AddOverlay(1, [](DrawContext& d) { d.FillRect(260, 470, 20, 20, Color::Green()); });
    scene.world.Tick(kDt);
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Blue())));
    // AddOverlay returns an id, and this removes the green overlay by it. Blue must survive the
    // removal.
    scene.render->RemoveOverlay(first);
    // Runs last in the frame. Its exception must be caught and logged, not escape from Tick, and
    // what was drawn before it must stay in the picture.
    scene.render->AddOverlay(3, [](DrawContext&) { throw std::runtime_error("broken panel"); });
    LogCapture log;
    scene.world.Tick(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken panel"));
    EXPECT_TRUE(Near(scene.At(270, 480), ToRgba(Color::Blue())));
}

TEST(RenderScene, NoneBackendDrawsNothingAndSamplesNothing)
{
    World world;
    RenderSystem* render = world.AddSystem(std::make_unique<RenderSystem>(CreateNoneBackend()));
    GameObject* go = GameObject::Create("Bullet");
    go->AddComponent<SpriteRenderer>();
    auto* trail = go->AddComponent<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        go->transform().Translate({1.0f, 0.0f, 0.0f});
        world.Tick(kDt);
    }
    // Even an explicit request isn't counted as a frame with this backend.
    render->DrawFrame();
    EXPECT_EQ(render->FramesDrawn(), 0u);
    EXPECT_EQ(render->LastDrawnCount(), 0u);
    EXPECT_EQ(render->Text(), nullptr);
    // The object moved five units, but with no picture to draw for, the trail keeps no points.
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(RenderScene, FramesCanBeDrawnOnDemandOnly)
{
    OffscreenScene scene;
    scene.render->SetDrawEveryFrame(false);
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    for (int i = 0; i < 3; ++i) {
        go->transform().Translate({1.0f, 0.0f, 0.0f});
        scene.world.Tick(kDt);
    }
    EXPECT_EQ(scene.render->FramesDrawn(), 0u);
    // One point per tick: sampling belongs to the tick, not to drawing.
    EXPECT_EQ(trail->PositionCount(), 3); // still sampled for the picture to come
    scene.render->DrawFrame();
    EXPECT_EQ(scene.render->FramesDrawn(), 1u);
}

} // namespace
} // namespace engine
