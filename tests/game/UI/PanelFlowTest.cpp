#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Managers/TimeManager.h"
#include "tests/game/UI/PanelFixture.h"

namespace game::uitest {
namespace {

using Log = std::vector<std::string>;

// Opening runs the copy's enable step inside the call, then shows the content
// node, then the open step; the first-frame step follows in the next frame.
// Closing hides the node before the close step; the object goes at the end of
// the frame, with its disable and destroy steps.
TEST(PanelFlow, OpenAndCloseRunTheirStepsInOrder)
{
    PanelFixture f;
    UIPanel* prototype = f.PanelTemplate({.name = "Shop"});

    GameObject* shop = prototype->CreatePanel();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(f.TakeLog(), (Log{"Shop:enable", "Shop:open"}));
    auto* controller = shop->GetComponent<NotingController>();
    EXPECT_TRUE(controller->nodeShownAtOpen);
    EXPECT_EQ(shop->transform().Parent(), &f.canvasObject->transform());
    EXPECT_EQ(shop->transform().GetSiblingIndex(), f.canvasObject->transform().ChildCount() - 1);
    EXPECT_TRUE(shop->GetComponent<UIPanel>()->IsOpened());
    EXPECT_FALSE(prototype->PanelNode->gameObject().ActiveSelf()) << "the template is left as it was";
    EXPECT_EQ(RectTransform::SizeOf(shop->transform()), Vector2(540, 960));

    f.Tick();
    EXPECT_EQ(f.TakeLog(), (Log{"Shop:start"}));

    const Ref<GameObject> ref(shop);
    controller->ClosePanel();
    EXPECT_FALSE(controller->nodeShownAtClose);
    EXPECT_EQ(f.TakeLog(), (Log{"Shop:close"}));
    EXPECT_NE(ref.Get(), nullptr) << "still there until the end of the frame";
    f.Tick();
    EXPECT_EQ(f.TakeLog(), (Log{"Shop:disable", "Shop:destroy"}));
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(PanelFlow, LaterPanelsAreDrawnAboveWhateverTheirLevelAndLevelsCloseTogether)
{
    PanelFixture f;
    GameObject* a = f.PanelTemplate({.name = "A", .level = 2})->CreatePanel();
    GameObject* b = f.PanelTemplate({.name = "B", .level = 1})->CreatePanel();
    GameObject* c = f.PanelTemplate({.name = "C", .level = 2})->CreatePanel();
    GameObject* d = f.PanelTemplate({.name = "D", .level = 0})->CreatePanel();
    EXPECT_LT(a->transform().GetSiblingIndex(), b->transform().GetSiblingIndex());
    EXPECT_LT(b->transform().GetSiblingIndex(), c->transform().GetSiblingIndex());
    EXPECT_LT(c->transform().GetSiblingIndex(), d->transform().GetSiblingIndex());
    f.Tick();
    f.TakeLog();

    f.manager->ClosePanelWithLevel(2);
    Log closed = f.TakeLog();
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (Log{"A:close", "C:close"}));
    f.Tick();
    ASSERT_EQ(f.canvasObject->transform().ChildCount(), 2);
    EXPECT_EQ(f.canvasObject->transform().GetChild(0), &b->transform());
    EXPECT_EQ(f.canvasObject->transform().GetChild(1), &d->transform());
}

TEST(PanelFlow, WithoutACanvasNothingIsMadeAndTheErrorSaysWhy)
{
    PanelFixture f;
    UIPanel* prototype = f.PanelTemplate({.name = "Lost"});
    f.manager->_canvas = Ref<Canvas>();
    LogCapture capture;
    EXPECT_EQ(prototype->CreatePanel(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no canvas for a panel"));
    EXPECT_TRUE(f.log.empty());
}

// The game clock stops while a pausing panel is open. It is one flag: the
// first pausing panel to close starts the clock although another is open.
TEST(PanelPause, APausingPanelStopsTheClockAndTheFirstToCloseResumes)
{
    PanelFixture f;
    UIPanel* plain = f.PanelTemplate({.name = "Hud"});
    UIPanel* pausing = f.PanelTemplate({.name = "Upgrade", .pause = true});
    f.Tick();

    plain->CreatePanel();
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    GameObject* first = pausing->CreatePanel();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const float clock = Time::TimeSinceStart();
    f.Tick(5);
    EXPECT_EQ(Time::TimeSinceStart(), clock) << "no game time passes while paused";
    EXPECT_GT(Time::UnscaledTime(), clock);

    GameObject* second = pausing->CreatePanel();
    first->GetComponent<UIPanelController>()->ClosePanel();
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the second pausing panel is still open";
    EXPECT_TRUE(second->GetComponent<UIPanelController>()->HoldsPause());
    f.Tick();
    EXPECT_GT(Time::TimeSinceStart(), clock);

    second->GetComponent<UIPanelController>()->ClosePanel();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    f.Tick();
}

// A pausing panel whose object goes without ClosePanel lets the clock run:
// removed directly, or with its scene (whether the time manager is kept
// across the load or goes down with the same scene).
TEST(PanelPause, APausingPanelGoneWithoutClosingReleasesThePause)
{
    enum class Gone { Destroyed, SceneLoadKeptTimeManager, SceneLoadSceneTimeManager };
    for (const Gone gone : {Gone::Destroyed, Gone::SceneLoadKeptTimeManager, Gone::SceneLoadSceneTimeManager}) {
        SCOPED_TRACE(static_cast<int>(gone));
        PanelFixture f;
        f.world.SetSceneLoader([](Scene&, const std::string&) { return true; });
        GameObject* sceneManagers = nullptr;
        if (gone == Gone::SceneLoadSceneTimeManager) {
            sceneManagers = GameObject::Create("Managers");
            sceneManagers->AddComponent<TimeManager>();
        }
        UIPanel* pausing = f.PanelTemplate({.name = "Lose", .pause = true});
        GameObject* lose = pausing->CreatePanel();
        ASSERT_EQ(Time::TimeScale(), 0.0f);
        if (gone == Gone::Destroyed) {
            Destroy(lose);
        } else {
            // The scene's own time manager goes down before the panel does.
            if (sceneManagers != nullptr) Destroy(sceneManagers);
            f.world.LoadScene("Level1");
        }
        f.Tick();
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        const float clock = Time::TimeSinceStart();
        f.Tick();
        EXPECT_GT(Time::TimeSinceStart(), clock);
    }
}

// Closing twice runs the close steps once; in particular the second call does
// not resume a pause that another panel has set since.
TEST(PanelPause, ASecondCloseDoesNothing)
{
    PanelFixture f;
    UIPanel* pausing = f.PanelTemplate({.name = "Shop", .pause = true});
    GameObject* first = pausing->CreatePanel();
    auto* controller = first->GetComponent<UIPanelController>();
    controller->ClosePanel();
    f.TakeLog();

    pausing->CreatePanel();
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    f.TakeLog();
    controller->ClosePanel();
    first->GetComponent<UIPanel>()->ClosePanel();
    EXPECT_TRUE(f.TakeLog().empty());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    f.Tick();
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the first copy's removal does not release the second's pause";
}

// A controller that closes its own screen in its enable step: the panel is
// not opened afterwards (no open step, no pause, the node stays hidden).
TEST(PanelPause, APanelClosedDuringItsCreationSkipsItsOpenSteps)
{
    PanelFixture f;
    UIPanel* consent = f.PanelTemplate({.name = "Consent", .pause = true, .closeOnEnable = true});
    GameObject* copy = consent->CreatePanel();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(f.TakeLog(), (Log{"Consent:enable", "Consent:close"}));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(copy->GetComponent<UIPanel>()->IsOpened());
    EXPECT_FALSE(copy->GetComponent<UIPanel>()->PanelNode->gameObject().ActiveSelf());

    copy->GetComponent<UIPanel>()->OpenPanel();
    EXPECT_TRUE(f.TakeLog().empty()) << "a closed panel does not open again";
    const Ref<GameObject> ref(copy);
    f.Tick();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(PanelFlow, APanelWithoutControllerOrNodeStillOpensAndCloses)
{
    PanelFixture f;
    UIPanel* bare = f.PanelTemplate({.name = "Bare", .controller = false});
    GameObject* copy = bare->CreatePanel();
    EXPECT_TRUE(copy->transform().Find("Node")->gameObject().ActiveSelf());
    copy->GetComponent<UIPanel>()->ClosePanel();
    EXPECT_FALSE(copy->transform().Find("Node")->gameObject().ActiveSelf());

    UIPanel* nodeless = f.PanelTemplate({.name = "Nodeless"});
    nodeless->PanelNode = Ref<Transform>();
    LogCapture capture;
    GameObject* second = nodeless->CreatePanel();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "UIPanel \"Nodeless\": opened without a PanelNode"));
    EXPECT_EQ(f.TakeLog(), (Log{"Nodeless:enable", "Nodeless:open"}));
    second->GetComponent<UIPanel>()->ClosePanel();
    EXPECT_EQ(f.TakeLog(), (Log{"Nodeless:close"}));
}

TEST(PanelFlow, DefaultStatesAndChildUI)
{
    PanelFixture f;
    GameObject* holder = GameObject::Create("Screens", &f.canvasObject->transform());
    UIPanel* shown = f.PanelTemplate({.name = "Shown"});
    shown->DefaultState = true;
    GameObject* a = Instantiate(shown->gameObject(), &holder->transform());
    GameObject* b = Instantiate(f.PanelTemplate({.name = "Hidden"})->gameObject(), &holder->transform());
    b->transform().Find("Node")->gameObject().SetActive(true);
    b->SetActive(false);
    holder->AddComponent<UITool>()->SetDefaultUI();
    EXPECT_TRUE(a->transform().Find("Node")->gameObject().ActiveSelf());
    EXPECT_FALSE(b->transform().Find("Node")->gameObject().ActiveSelf()) << "inactive panels included";

    GameObject* icon = f.Prototype("Icon");
    icon->AddComponent<RectTransform>()->SetSizeDelta({64, 64});
    GameObject* child = a->GetComponent<UIPanel>()->AddChildUI(*icon);
    EXPECT_EQ(child->transform().Parent(), &f.canvasObject->transform()) << "on the canvas, not the panel";
    EXPECT_EQ(child->GetComponent<RectTransform>()->SizeDelta(), Vector2(64, 64));
}

} // namespace
} // namespace game::uitest
