/*
 * Turns a game object or component plus a value into a change on its label, image, button or bar.
 * The static setters find the component first and write only if it is there, so a missing element
 * costs an error line or is silently skipped, never a crash. Every bar path ends in ScaleFill,
 * which clamps through BarFraction, so all bars treat odd input alike. BtnController routes both
 * of its states through Show, which reuses SetTextColor for the label. Click listeners are added
 * when BtnController is enabled or UIButton wakes, and dropped when either is disabled.
 */
#include "game/UI/UIElementController.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Utils/AudioToolKit.h"

namespace game {
namespace {

// The label on the object itself, else the first one below it.
Text* FindLabel(GameObject* target)
{
    if (target == nullptr) {
        return nullptr;
    }
    if (Text* own = target->GetComponent<Text>()) {
        return own;
    }
    return target->GetComponentInChildren<Text>(true);
}

// Looks on the target alone, never among its children, unlike FindLabel. The two strings serve
// only the error line, and the null target is handled apart because its name could not be read for
// the message.
template <class T>
T* Require(GameObject* target, const char* setter, const char* what)
{
    if (target == nullptr) {
        Log::Error("UIElementController::{}: no target object", setter);
        return nullptr;
    }
    T* found = target->GetComponent<T>();
    if (found == nullptr) {
        Log::Error("UIElementController::{}: \"{}\" has no {}", setter, target->name, what);
    }
    return found;
}

// Overwrites all three axes, so a y or z scale set on the fill object beforehand is lost. The
// input is a fraction, not a number out of 100: 30 of 120 passed as 0.25 gives scale (0.25, 1, 1),
// while 25 would show a full bar.
void ScaleFill(GameObject* fill, float percentage, const char* owner)
{
    if (fill == nullptr) {
        Log::Error("{}: no fill object to show {}", owner, percentage);
        return;
    }
    fill->transform().SetLocalScale({UIElementController::BarFraction(percentage), 1.0f, 1.0f});
}

} // namespace

// ---- UIElementController ----

void UIElementController::SetText(GameObject* target, const std::string& str)
{
    if (Text* label = FindLabel(target)) {
        label->SetText(str);
    }
}

void UIElementController::SetTextColor(GameObject* target, Color color)
{
    if (Text* label = FindLabel(target)) {
        label->SetColor(color);
    }
    // Runs whether or not a label was found above, because a button may keep its label outside the
    // target's own children. When both lookups reach the same Text, it simply gets the same colour
    // twice.
    const BtnController* button = target != nullptr ? target->GetComponent<BtnController>() : nullptr;
    if (button == nullptr) {
        return;
    }
    GameObject* btnText = button->BtnText.Get();
    if (Text* label = btnText != nullptr ? btnText->GetComponent<Text>() : nullptr) {
        label->SetColor(color);
    } else {
        // Reached for an unset BtnText as well as for one without a Text. The target is not null
        // here, since the button was found on it.
        Log::Error("UIElementController::SetTextColor: the BtnText of \"{}\" has no label", target->name);
    }
}

void UIElementController::SetColor(GameObject* target, Color color)
{
    if (Text* label = Require<Text>(target, "SetColor", "label")) {
        label->SetColor(color);
    }
}

void UIElementController::SetFont(GameObject* target, const AssetRef<FontAsset>& font)
{
    if (Text* label = Require<Text>(target, "SetFont", "label")) {
        label->SetFont(font);
    }
}

void UIElementController::SetImage(GameObject* target, const Sprite& sprite)
{
    if (Image* image = Require<Image>(target, "SetImage", "image")) {
        image->SetSprite(sprite);
    }
}

void UIElementController::SetEnable(GameObject* target, bool enable)
{
    if (target == nullptr) {
        Log::Error("UIElementController::SetEnable: no target object");
        return;
    }
    target->SetActive(enable);
}

void UIElementController::SetPercentage(GameObject* target, float percentage)
{
    if (BarController* bar = Require<BarController>(target, "SetPercentage", "BarController")) {
        bar->SetPercentage(percentage);
    }
}

void UIElementController::EnableBtn(BtnController* btnController)
{
    if (btnController == nullptr) {
        Log::Error("UIElementController::EnableBtn: no button");
        return;
    }
    btnController->EnableButton();
}

void UIElementController::DisableBtn(BtnController* btnController)
{
    if (btnController == nullptr) {
        Log::Error("UIElementController::DisableBtn: no button");
        return;
    }
    btnController->DisableButton();
}

float UIElementController::BarFraction(float percentage)
{
    // NaN (an empty maximum divided by itself) shows as an empty bar, not a full one.
    if (!(percentage >= 0.0f)) {
        return 0.0f;
    }
    // Only the top is left to clamp: 0.35 stays 0.35 and 1.7 becomes 1.
    return Mathf::Min(percentage, 1.0f);
}

// ---- UISetter ----

GameObject* UISetter::target() const { return SetSelf ? &gameObject() : Target.Get(); }

// Stricter than UIElementController::SetText: children are not searched, and a missing label is
// reported. The message names the setter's own object because the target itself may be null.
void UISetter::SetText(const std::string& Str)
{
    GameObject* t = target();
    if (Text* label = t != nullptr ? t->GetComponent<Text>() : nullptr) {
        label->SetText(Str);
    } else {
        Log::Error("UISetter on \"{}\": SetText needs a label on its target", gameObject().name);
    }
}

void UISetter::SetImage(const Sprite& sprite) { UIElementController::SetImage(target(), sprite); }

void UISetter::SetEnable(bool enable) { UIElementController::SetEnable(target(), enable); }

// Scales the target directly, so the target needs no BarController and must itself be the fill
// object.
void UISetter::SetPercentage(float percentage) { ScaleFill(target(), percentage, "UISetter::SetPercentage"); }

// ---- BtnController ----

Button* BtnController::Btn() const { return GetComponent<Button>(); }

// Paired with OnDisable, which clears the listeners, so switching the object off and on again does
// not make one click play the sound twice.
void BtnController::OnEnable()
{
    if (Button* button = Btn()) {
        button->onClick.AddListener(this, &BtnController::OnClickBtn);
    } else {
        Log::Error("BtnController on \"{}\": no Button on its object", gameObject().name);
    }
}

void BtnController::OnDisable()
{
    if (Button* button = Btn()) {
        button->onClick.RemoveAllListeners();
    }
}

void BtnController::OnClickBtn() { AudioToolKit::Play(ClickSFX, 1.0f); }

// The three steps are independent: without an Image the label colour and the interactable flag
// still change.
void BtnController::Show(Color image, Color label, bool interactable)
{
    if (Image* own = GetComponent<Image>()) {
        own->SetColor(image);
    } else {
        Log::Error("BtnController on \"{}\": no Image on its object", gameObject().name);
    }
    // An unset BtnText is passed on as null, which SetTextColor ignores without an error line.
    UIElementController::SetTextColor(BtnText.Get(), label);
    if (Button* button = Btn()) {
        button->SetInteractable(interactable);
    }
}

void BtnController::EnableButton() { Show(EnableColor, EnableTextColor, true); }

// Not the same as disabling the component: the click listener stays attached and only the looks
// and the interactable flag change, so EnableButton has nothing to hook up again.
void BtnController::DisableButton() { Show(DisableColor, DisableTextColor, false); }

// ---- bars ----

void BarController::SetPercentage(float percentage)
{
    ScaleFill(percentageTrans.Get(), percentage, "BarController::SetPercentage");
}

void UIBar::UpdateBar(float percentage) { ScaleFill(barContent.Get(), percentage, "UIBar::UpdateBar"); }

// ---- UIButton ----

void UIButton::Awake()
{
    // Kept in a Ref so that OnDisable works on the very button hooked here, or on nothing if that
    // button is gone.
    button = GetComponent<Button>();
    if (Button* b = button.Get()) {
        // OnClickButton is virtual, so the call through this member pointer reaches a subclass's
        // override.
        b->onClick.AddListener(this, &UIButton::OnClickButton);
    } else {
        Log::Error("UIButton on \"{}\": no Button on its object", gameObject().name);
    }
}

void UIButton::OnDisable()
{
    if (Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
    }
}

REGISTER_COMPONENT(UIElementController);
REGISTER_COMPONENT(UISetter);
REGISTER_COMPONENT(BtnController);
REGISTER_COMPONENT(BarController);
REGISTER_COMPONENT(UIBar);
REGISTER_COMPONENT(UIButton);
REGISTER_COMPONENT(UIDisplayer);

} // namespace game
