#include "game/UI/UIFollower.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/Utils/VectorUtils.h"

namespace game {

UIFollower::UIFollower(const UIFollower& other)
    : Behaviour(other), Target(other.Target), Offset(other.Offset), update(other.update)
{
}

bool UIFollower::CanvasPlace(const Transform& element, Vector3 world, Vector3& localOut)
{
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const Vector3 screen = VectorUtils::SetZ0(camera->WorldToScreenPoint(world));
    const Canvas* canvas = element.gameObject().GetComponentInParent<Canvas>(true);
    if (canvas == nullptr) {
        // Not on a canvas: centre-origin pixels, as a canvas of one pixel per unit has.
        localOut = {screen.x - 0.5f * static_cast<float>(Screen::Width()),
                    screen.y - 0.5f * static_cast<float>(Screen::Height()), 0.0f};
        return true;
    }
    // The canvas scales its reference resolution to the window, so its unit is a
    // screen pixel only at that resolution; converting through it keeps the label
    // on its target at any window size.
    const Vector2 point = canvas->ScreenToCanvasPoint(screen.XY());
    Vector3 local{point.x, point.y, 0.0f};
    const Transform* parent = element.Parent();
    if (parent != nullptr && parent != &canvas->transform()) {
        local = parent->InverseTransformPoint(canvas->transform().TransformPoint(local));
        local.z = 0.0f;
    }
    localOut = local;
    return true;
}

void UIFollower::UpdateUI()
{
    const GameObject* target = Target.Get();
    if (target == nullptr) {
        return;
    }
    Vector3 local;
    if (CanvasPlace(transform(), target->transform().Position() + Offset, local)) {
        transform().SetLocalPosition(local);
    }
}

void UIFollower::OnEnable()
{
    if (update != UIManager::UIFollowUpdate::OnVistrelUpdate || subscribed_) {
        return;
    }
    if (UISystem* ui = UISystem::Current()) {
        ui->AfterCamera().AddListener(this, &UIFollower::UpdateUI);
        subscribed_ = true;
    }
}

void UIFollower::OnDisable()
{
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    if (UISystem* ui = UISystem::Current()) {
        ui->AfterCamera().RemoveListener(this, &UIFollower::UpdateUI);
    }
}

void UIFollower::Update()
{
    if (update == UIManager::UIFollowUpdate::OnFrameUpdate) {
        UpdateUI();
    }
}

void UIFollower::FixedUpdate()
{
    if (update == UIManager::UIFollowUpdate::OnPhysicsUpdate) {
        UpdateUI();
    }
}

REGISTER_COMPONENT(UIFollower);

} // namespace game
