/*
 * Checks the static setters of UIElementController and the components that work beside them:
 * UISetter, the two bar components, BtnController and UIButton. The tests build small objects
 * under the canvas of a PanelFixture, call a setter and read the result back from the Text, Image
 * or transform it should have reached. Where a target is missing, a LogCapture shows whether the
 * call stays silent or logs an error. The click tests inject a pointer press and release and then
 * tick the world, since a click is delivered during a frame and not at the injection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/UI/UIElementController.h"
#include "tests/game/UI/PanelFixture.h"

namespace game::uitest {
namespace {

using UE = UIElementController;

// The Text sits on the returned object itself, so a setter finds it as the object's own label; to
// a parent passed to a setter it is a label below.
GameObject* Labelled(const std::string& name, Transform* parent, const std::string& text)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Text>()->SetText(text);
    return go;
}

TEST(ElementSetters, TextGoesToTheOwnLabelElseTheFirstChildLabelElseNowhere)
{
    PanelFixture f;
    Transform* canvas = &f.canvasObject->transform();
    GameObject* own = Labelled("Own", canvas, "a");
    // A second label underneath shows that the search stops at the object's own Text and leaves
    // the child's as it was.
    Labelled("Inner", &own->transform(), "inner");
    UE::SetText(own, "金币 10");
    EXPECT_EQ(own->GetComponent<Text>()->GetText(), "金币 10");
    EXPECT_EQ(own->transform().Find("Inner")->gameObject().GetComponent<Text>()->GetText(), "inner");

    GameObject* row = GameObject::Create("Row", canvas);
    // The first child has no Text, so the search has to pass over it and take the next child that
    // has one.
    GameObject::Create("Icon", &row->transform())->AddComponent<Image>();
    GameObject* hidden = Labelled("Hidden", &row->transform(), "h");
    hidden->SetActive(false);
    Labelled("Second", &row->transform(), "s");
    UE::SetText(row, "第3波");
    EXPECT_EQ(hidden->GetComponent<Text>()->GetText(), "第3波") << "the first label below, shown or not";
    EXPECT_EQ(row->transform().Find("Second")->gameObject().GetComponent<Text>()->GetText(), "s");

    // Neither a missing label nor a null object is logged as an error here, unlike with the
    // setters that need a component on the object itself.
    GameObject* bare = GameObject::Create("Bare", canvas);
    LogCapture capture;
    UE::SetText(bare, "x");
    UE::SetTextColor(bare, Color::Red());
    UE::SetText(nullptr, "x");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "no label is not an error for these two";
}

TEST(ElementSetters, TextColourAlsoReachesTheButtonsLabel)
{
    PanelFixture f;
    GameObject* button = GameObject::Create("Buy", &f.canvasObject->transform());
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    GameObject* caption = Labelled("Caption", &button->transform(), "购买");
    GameObject* price = Labelled("Price", &f.canvasObject->transform(), "50");
    // The price label lies outside the button's own hierarchy, so a search of the children cannot
    // find it; it is reached through BtnText. One call has to colour both labels.
    button->AddComponent<BtnController>()->BtnText = price;

    UE::SetTextColor(button, Color::Green());
    EXPECT_EQ(caption->GetComponent<Text>()->GetColor(), Color::Green());
    EXPECT_EQ(price->GetComponent<Text>()->GetColor(), Color::Green());
}

TEST(ElementSetters, OwnComponentSettersChangeTheirTargetOrSayWhatIsMissing)
{
    PanelFixture f;
    Transform* canvas = &f.canvasObject->transform();
    GameObject* label = Labelled("Label", canvas, "x");
    // This child proves that SetColor does not reach below the object: it must keep the default
    // white after its parent turns blue.
    Labelled("Child", &label->transform(), "c");
    GameObject* icon = GameObject::Create("Icon", canvas);
    icon->AddComponent<Image>();
    const auto blueFont = std::make_shared<const FontAsset>();
    const AssetRef<FontAsset> blue("fonts/blue.json", blueFont);
    const Sprite sword{"Sword", Shape::Star, Color::Yellow()};

    UE::SetColor(label, Color::Blue());
    UE::SetFont(label, blue);
    UE::SetImage(icon, sword);
    EXPECT_EQ(label->GetComponent<Text>()->GetColor(), Color::Blue());
    // Fonts are compared by address, so this shows that the label refers to the very asset passed
    // in and not to an equal one.
    EXPECT_EQ(label->GetComponent<Text>()->GetFont().Get(), blueFont.get());
    EXPECT_EQ(icon->GetComponent<Image>()->GetSprite(), sword);
    EXPECT_EQ(label->transform().Find("Child")->gameObject().GetComponent<Text>()->GetColor(), Color::White());

    UE::SetEnable(icon, false);
    EXPECT_FALSE(icon->ActiveSelf());
    UE::SetEnable(icon, true);
    EXPECT_TRUE(icon->ActiveSelf());

    // The capture starts after the successful calls, so the count of six stands for the six calls
    // below, one error for each, the two null ones included.
    LogCapture capture;
    UE::SetColor(icon, Color::Red());                 // no label on the icon itself
    UE::SetFont(icon, blue);
    UE::SetImage(label, sword);                       // no image on the label
    UE::SetPercentage(label, 0.5f);                   // no bar
    UE::SetEnable(nullptr, true);
    UE::EnableBtn(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 6u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetImage: \"Label\" has no image"));
    // The failed SetColor must not fall back to tinting the image: it is a setter for labels.
    EXPECT_EQ(icon->GetComponent<Image>()->GetColor(), Color::White());
}

TEST(ElementSetters, BarsShowTheFractionClampedToZeroAndOne)
{
    PanelFixture f;
    GameObject* barObject = GameObject::Create("HpBar", &f.canvasObject->transform());
    GameObject* fill = GameObject::Create("Fill", &barObject->transform());
    // Both bar components drive the same Fill object, and the UISetter sits on Fill itself, so
    // three routes can be compared on one transform.
    barObject->AddComponent<BarController>()->percentageTrans = fill;
    UIBar* uiBar = barObject->AddComponent<UIBar>();
    uiBar->barContent = fill;
    UISetter* setter = fill->AddComponent<UISetter>();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own case because its ordered comparisons are false, so a clamp built from
    // plain comparisons can let it through; here it has to give an empty bar. The infinities clamp
    // like other values out of range: 1 and 0.
    const struct {
        float in;
        float x;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                 {nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // The scale is spoiled before each call so that a result left by the previous route cannot
        // pass for this one's. It also shows that y and z are written back to 1, not just x.
        fill->transform().SetLocalScale({9, 9, 9});
        UE::SetPercentage(barObject, c.in);
        EXPECT_EQ(fill->transform().LocalScale(), Vector3(c.x, 1, 1));
        fill->transform().SetLocalScale({9, 9, 9});
        uiBar->UpdateBar(c.in);
        EXPECT_EQ(fill->transform().LocalScale(), Vector3(c.x, 1, 1));
        fill->transform().SetLocalScale({9, 9, 9});
        setter->SetPercentage(c.in);
        EXPECT_EQ(fill->transform().LocalScale(), Vector3(c.x, 1, 1));
    }
}

TEST(ElementSetters, SetterActsOnItselfOrOnItsTarget)
{
    PanelFixture f;
    GameObject* self = Labelled("Self", &f.canvasObject->transform(), "a");
    self->AddComponent<Image>();
    GameObject* other = Labelled("Other", &f.canvasObject->transform(), "b");
    UISetter* setter = self->AddComponent<UISetter>();
    // SetSelf is still at its default here, so the setter acts on its own object even though a
    // Target is assigned.
    setter->Target = other;

    setter->SetText("自己");
    EXPECT_EQ(self->GetComponent<Text>()->GetText(), "自己");
    setter->SetImage({"Coin", Shape::Circle, Color::Yellow()});
    EXPECT_EQ(self->GetComponent<Image>()->GetSprite().Name, "Coin");

    // From here on the calls go to Target. The setter's own object must stay active when
    // SetEnable(false) switches the other one off.
    setter->SetSelf = false;
    EXPECT_EQ(setter->target(), other);
    setter->SetText("别人");
    EXPECT_EQ(other->GetComponent<Text>()->GetText(), "别人");
    setter->SetEnable(false);
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_TRUE(self->ActiveSelf());
}

// A button as the templates make it: image, button, controller, label child.
struct ButtonKit {
    // Image and Button are added before the controller, whose click listener is already on the
    // button when the constructor ends. The kit owns nothing: its pointers are valid only while
    // the fixture's world lives.
    explicit ButtonKit(PanelFixture& f)
    {
        object = GameObject::Create("Buy", &f.canvasObject->transform());
        RectTransform* rt = object->AddComponent<RectTransform>();
        // The button lies around the middle of the 540 x 960 screen, so the pointer at (270, 480)
        // hits it.
        rt->SetSizeDelta({200, 80});
        image = object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        label = Labelled("Label", &object->transform(), "购买")->GetComponent<Text>();
        controller = object->AddComponent<BtnController>();
        controller->BtnText = &label->gameObject();
    }
    GameObject* object = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    BtnController* controller = nullptr;
};

TEST(ButtonController, EnabledAndDisabledLooksAndInteractable)
{
    PanelFixture f;
    ButtonKit kit(f);
    // Enabling paints the image in this colour, not in the one it had before it was disabled. The
    // label goes from grey when disabled to black when enabled.
    kit.controller->EnableColor = Color(1, 0.8f, 0.2f, 1);

    UE::DisableBtn(kit.controller);
    EXPECT_EQ(kit.image->GetColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(kit.label->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(kit.button->IsInteractable());

    UE::EnableBtn(kit.controller);
    EXPECT_EQ(kit.image->GetColor(), Color(1, 0.8f, 0.2f, 1));
    EXPECT_EQ(kit.label->GetColor(), Color(0, 0, 0, 1));
    EXPECT_TRUE(kit.button->IsInteractable());
}

// Disabling the controller removes every click listener of its button, the
// owning panel's included; enabling it again brings back only its own.
TEST(ButtonController, DisablingItRemovesEveryClickListener)
{
    PanelFixture f;
    ButtonKit kit(f);
    int clicks = 0;
    kit.button->onClick.AddListener([&clicks] { ++clicks; });
    // One listener is the controller's own, the other is the counter just added.
    EXPECT_EQ(kit.button->onClick.ListenerCount(), 2);

    f.Tick();
    // Press and release are both queued before a single tick and still count as one click.
    Input::InjectPointerDown(270, 480);
    Input::InjectPointerUp(270, 480);
    f.Tick();
    EXPECT_EQ(clicks, 1);

    kit.controller->SetEnabled(false);
    EXPECT_EQ(kit.button->onClick.ListenerCount(), 0);
    Input::InjectPointerDown(270, 480);
    Input::InjectPointerUp(270, 480);
    f.Tick();
    // The second press falls on the same spot, but the counter's listener went with the
    // controller's, so the count stays at 1.
    EXPECT_EQ(clicks, 1);

    kit.controller->SetEnabled(true);
    // The one listener left is the controller's; whoever added another has to add it again after
    // such a switch.
    EXPECT_EQ(kit.button->onClick.ListenerCount(), 1);
}

// UIButton does the hooking; the override only counts, so clicks shows how often the base class
// passed a click on.
class CountingButton : public UIButton {
    ENGINE_COMPONENT(CountingButton)
    int clicks = 0;
    void OnClickButton() override { ++clicks; }
};

// The hook is made before the first frame, so a press in the very frame the
// button appears already counts.
TEST(ButtonController, UIButtonHooksItsOwnClickBeforeItsFirstFrame)
{
    PanelFixture f;
    GameObject* go = GameObject::Create("Go", &f.canvasObject->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    go->AddComponent<Image>();
    Button* button = go->AddComponent<Button>();
    CountingButton* counting = go->AddComponent<CountingButton>();
    // The Button is already on the object when the component is added, and the reference and the
    // listener are in place right after AddComponent, with no tick in between.
    EXPECT_EQ(counting->button.Get(), button);
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    Input::InjectPointerDown(270, 480);
    Input::InjectPointerUp(270, 480);
    f.Tick(); // its first frame: the click routed in the input step, before any first-frame step
    EXPECT_EQ(counting->clicks, 1);
    Input::InjectPointerDown(270, 480);
    Input::InjectPointerUp(270, 480);
    f.Tick();
    EXPECT_EQ(counting->clicks, 2);
    // A listener from outside brings the count to 2, so the 0 below shows that disabling removes
    // it as well as the component's own.
    button->onClick.AddListener([] {});
    counting->SetEnabled(false);
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

} // namespace
} // namespace game::uitest
