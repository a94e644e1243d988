#include "game/UI/JoyPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "game/Utils/EventCenter.h"

namespace game {

namespace {
constexpr const char* kDraggingEvent = "DraggingEvent";
// Squared drag length (in tracker units) that a drag must pass to count.
constexpr float kDeadZoneSqr = 1.0f;
} // namespace

JoyPanel::JoyPanel(const JoyPanel& other)
    : UIPanel(other),
      moveJoyObj(other.moveJoyObj),
      moveJoyCenter(other.moveJoyCenter),
      MaxDragRange(other.MaxDragRange)
{
}

void JoyPanel::OnEnable()
{
    DetectImage = GetComponent<Image>();
    _drag = GetComponent<UIDragUtils>();
    if (Image* const image = DetectImage.Get()) {
        image->SetRaycastTarget(true);
    } else {
        Log::Error("JoyPanel on \"{}\": no Image on the object to take touches", gameObject().name);
    }
    if (!_drag) Log::Error("JoyPanel on \"{}\": no UIDragUtils on the object; drags are not tracked", gameObject().name);
    if (!moveJoyObj) Log::Error("JoyPanel on \"{}\": moveJoyObj is not set; the joystick is not shown", gameObject().name);
    if (!moveJoyCenter) Log::Error("JoyPanel on \"{}\": moveJoyCenter is not set; the knob does not move", gameObject().name);
    // Written as a negated comparison so that NaN is reported too.
    if (!(MaxDragRange > 0.0f)) {
        Log::Error("JoyPanel on \"{}\": MaxDragRange must be > 0, got {}; no drag counts", gameObject().name,
                   MaxDragRange);
    }
    AcceptInput = true;
}

void JoyPanel::OnDisable()
{
    HideJoy();
    // The tracker is ended only if it is running. The broadcast below is sent from here because
    // listeners would otherwise keep the last dragging state once this panel's physics steps stop.
    if (UIDragUtils* const drag = _drag.Get(); drag != nullptr && drag->IsDragging) drag->EndDrag();
    if (IsDragging) {
        IsDragging = false;
        EventCenter::Broadcast<bool, Vector3>(kDraggingEvent, IsDragging, DragVector);
    }
}

void JoyPanel::OnPointerDown(const PointerEventData& eventData)
{
    if (AcceptInput) {
        if (UIDragUtils* const drag = _drag.Get()) drag->StartDrag();
    }
    if (GameObject* const base = moveJoyObj.Get()) {
        // The halves are whole pixels, as on a screen of odd size the centre
        // pixel is.
        const int halfWidth = Screen::Width() / 2;
        const int halfHeight = Screen::Height() / 2;
        base->transform().SetLocalPosition({eventData.position.x - static_cast<float>(halfWidth),
                                            eventData.position.y - static_cast<float>(halfHeight), 0.0f});
        // The knob starts on the finger: it is moved only in physics steps, and a frame
        // without one (or a paused game) would otherwise show it where the last drag left
        // it, a second faint stick beside the new one.
        if (GameObject* const knob = moveJoyCenter.Get()) knob->transform().SetLocalPosition(Vector3::Zero());
        base->SetActive(true);
    }
}

// IsDragging is left alone here; the next FixedUpdate sees the tracker stopped, clears the flag
// and broadcasts it.
void JoyPanel::OnPointerUp(const PointerEventData& eventData)
{
    HideJoy();
    if (UIDragUtils* const drag = _drag.Get()) drag->EndDrag();
}

void JoyPanel::OnPointerExit(const PointerEventData& eventData)
{
    // A finger sliding off the panel keeps steering.
}

void JoyPanel::HideJoy()
{
    if (GameObject* const base = moveJoyObj.Get()) base->SetActive(false);
}

void JoyPanel::OnDisableJoyPanel()
{
    if (Image* const image = DetectImage.Get()) image->SetRaycastTarget(false);
    HideJoy();
    AcceptInput = false;
}

void JoyPanel::OnSoftDisableJoyPanel() { RequireDisable = true; }

void JoyPanel::Update()
{
    // Waiting for IsDragging to clear lets the current drag finish before touches are cut off.
    if (!IsDragging && RequireDisable) {
        OnDisableJoyPanel();
        RequireDisable = false;
    }
}

void JoyPanel::FixedUpdate()
{
    UIDragUtils* const drag = _drag.Get();
    if (drag != nullptr && drag->IsDragging) {
        Vector2 v = drag->GetDragVector();
        const float range = MaxDragRange;
        // Shortens a long drag but keeps its direction: with a range of 100, (300, 400) has length
        // 500 and becomes (60, 80).
        if (range > 0.0f && v.Magnitude() > range) v = v.Normalized() * range;
        if (GameObject* const knob = moveJoyCenter.Get()) knob->transform().SetLocalPosition({v.x, v.y, 0.0f});
        // Compares squared lengths, which saves a root. Inside the dead zone neither field
        // changes, so a drag already counted stays counted.
        if (v.x * v.x + v.y * v.y > kDeadZoneSqr && range > 0.0f) {
            IsDragging = true;
            // The length becomes the share of the range: (30, 40) with range 100 gives (0.3, 0,
            // 0.4), length 0.5.
            DragVector = Vector3(v.x, 0.0f, v.y).Normalized() * (v.Magnitude() / range);
        }
    } else {
        IsDragging = false;
    }
    // Sent in every physics step, idle ones included. DragVector keeps its last value after
    // release, so listeners must check the flag first.
    EventCenter::Broadcast<bool, Vector3>(kDraggingEvent, IsDragging, DragVector);
}

REGISTER_COMPONENT(JoyPanel);

} // namespace game
