#pragma once

// What every screen uses to write its elements: the static setters of
// UIElementController (labels, colours, fonts, images, visibility, fill bars,
// button states), and the small components for buttons, bars and setters that
// data binds to UI events.
//
// A "label" is a Text. SetText and SetTextColor take the label on the target
// itself, else the first label among its children (hidden ones included, so a
// screen can be filled before it is shown), and do nothing when there is none.
// The other setters need their component on the target itself and report its
// absence with an error line, changing nothing.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Common.h"

namespace game {

class BtnController;

class UIElementController final : public Behaviour {
    ENGINE_COMPONENT(UIElementController)
    UIElementController() = default;

    // Carried for the editor; the setters do not read them.
    bool SetSelf = true;
    Ref<GameObject> Target;

    static void SetText(GameObject* target, const std::string& str);
    // Also colours the label under the target's BtnController's BtnText, if any.
    static void SetTextColor(GameObject* target, Color color);
    // The label on the target itself.
    static void SetColor(GameObject* target, Color color);
    static void SetFont(GameObject* target, const AssetRef<FontAsset>& font);
    // The image on the target itself.
    static void SetImage(GameObject* target, const Sprite& sprite);
    static void SetEnable(GameObject* target, bool enable);
    // Through the BarController on the target.
    static void SetPercentage(GameObject* target, float percentage);
    static void EnableBtn(BtnController* btnController);
    static void DisableBtn(BtnController* btnController);

    // The fill a bar shows for `percentage`: 0 below 0 (and for NaN), at most 1.
    static float BarFraction(float percentage);

    template <class V>
    void Fields(V& v)
    {
        v("SetSelf", SetSelf);
        v("Target", Target);
    }
};

// Setters for bindings made in data, acting on its own object or on Target.
class UISetter final : public Behaviour {
    ENGINE_COMPONENT(UISetter)
    UISetter() = default;

    bool SetSelf = true;
    Ref<GameObject> Target;

    // Its own object when SetSelf, else Target (may be null).
    GameObject* target() const;

    // The label on target itself.
    void SetText(const std::string& Str);
    void SetImage(const Sprite& sprite);
    void SetEnable(bool enable);
    // target's local scale becomes (fraction, 1, 1).
    void SetPercentage(float percentage);

    template <class V>
    void Fields(V& v)
    {
        v("SetSelf", SetSelf);
        v("Target", Target);
    }
};

// A button's looks in its enabled and disabled states and its click sound.
// While enabled it plays ClickSFX on every click; disabling it removes every
// click listener of its button, other components' included.
//
// In data: { "type": "BtnController", "BtnText": "Label", "ClickSFX": "Click",
//            "EnableColor": [1, 0.8, 0.2, 1], "DisableColor": [0.3, 0.3, 0.3, 1] }
class BtnController final : public Behaviour {
    ENGINE_COMPONENT(BtnController)
    BtnController() = default;

    Ref<GameObject> BtnText;
    const AudioClip* ClickSFX = nullptr;
    Color EnableColor = Color(1, 1, 1, 1);
    Color EnableTextColor = Color(0, 0, 0, 1);
    Color DisableColor = Color(0, 0, 0, 1);
    Color DisableTextColor = Color(0.5f, 0.5f, 0.5f, 1);

    // The button on this object (looked up each time), or null.
    Button* Btn() const;

    void OnClickBtn();
    // Image colour, label colour and interactable of the two states.
    void EnableButton();
    void DisableButton();

    template <class V>
    void Fields(V& v)
    {
        v("BtnText", BtnText);
        v("ClickSFX", ClickSFX);
        v("EnableColor", EnableColor);
        v("EnableTextColor", EnableTextColor);
        v("DisableColor", DisableColor);
        v("DisableTextColor", DisableTextColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(Color image, Color label, bool interactable);
};

// A fill bar: percentageTrans's horizontal scale shows the fraction.
class BarController final : public Behaviour {
    ENGINE_COMPONENT(BarController)
    BarController() = default;

    Ref<GameObject> percentageTrans;

    void SetPercentage(float percentage);

    template <class V>
    void Fields(V& v)
    {
        v("percentageTrans", percentageTrans);
    }
};

class UIBar final : public Behaviour {
    ENGINE_COMPONENT(UIBar)
    UIBar() = default;

    Ref<GameObject> barContent;

    void UpdateBar(float percentage);

    template <class V>
    void Fields(V& v)
    {
        v("barContent", barContent);
    }
};

// A button that reacts through its own OnClickButton, hooked up when it is
// made (before its first frame, so a press in the frame it appears counts);
// disabling it removes every click listener of the button. The Button goes
// before it on the object.
class UIButton : public Behaviour {
    ENGINE_COMPONENT(UIButton)
    UIButton() = default;
    // A copy finds its own button at its own first frame.
    UIButton(const UIButton& other) : Behaviour(other) {}
    UIButton& operator=(const UIButton&) = delete;

    Ref<Button> button;

    virtual void OnClickButton() {}

protected:
    void Awake() override;
    void OnDisable() override;
};

struct UIInfo {};

// Shows a record handed to it; the base shows nothing.
class UIDisplayer : public Behaviour {
    ENGINE_COMPONENT(UIDisplayer)
    UIDisplayer() = default;

    UIInfo info;

    virtual void SetInfo(const UIInfo& NeededInfo) { info = NeededInfo; }
    virtual void DisplayInfo() {}
};

} // namespace game
