/*
 * Makes copies of UI templates under the scene's canvas and sets them up for their use. Init must
 * run first, since every creation method gets its parent through CanvasFor, which fails with an
 * error line while no canvas is known. Panels take the canvas directly, whereas follow labels and
 * damage numbers go through WorldLayerFor. Each creation method returns the new object, or null as
 * soon as a template, canvas or copy is missing.
 */
#include "game/UI/UIManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenPlayer.h"
#include "game/UI/DamageNumber.h"
#include "game/UI/UIController.h"
#include "game/UI/UIFollower.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/UIUtils.h"

namespace game {

// Only a missing canvas is reported; the controller and the camera may stay null without a
// message.
void UIManager::Init()
{
    _controller = GetComponent<UIController>();
    UICamera = GetComponent<Camera>();
    _canvas = GetComponentInChildren<Canvas>(true);
    if (!_canvas) {
        Log::Error("UIManager on \"{}\": no canvas among its children; no UI can be shown", gameObject().name);
    }
}

Transform* UIManager::CanvasFor(const char* what)
{
    Canvas* canvas = _canvas.Get();
    if (canvas == nullptr) {
        Log::Error("UIManager on \"{}\": no canvas for {} (was Init called?)", gameObject().name, what);
        return nullptr;
    }
    return &canvas->transform();
}

Transform* UIManager::WorldLayerFor(const char* what)
{
    Transform* canvas = CanvasFor(what);
    Transform* layer = WorldUI.Get();
    // A null canvas is returned as it is, already reported by CanvasFor, so callers only test for
    // null.
    if (canvas == nullptr || layer == nullptr) return canvas;
    // Climbs from the layer to the root. For "Canvas/WorldUI" the second step meets the canvas and
    // the layer is accepted; a layer under some other object runs out of parents and the canvas is
    // used instead.
    for (const Transform* t = layer; t != nullptr; t = t->Parent())
        if (t == canvas) return layer;
    return canvas;
}

GameObject* UIManager::CreatUIPanel(const UIPanel& panel)
{
    Transform* canvas = CanvasFor("a panel");
    if (canvas == nullptr) {
        return nullptr;
    }
    return UIUtils::CreateChildUI(canvas, panel.gameObject());
}

void UIManager::ClosePanelWithLevel(int level)
{
    for (UIPanel* panel : FindObjectsOfType<UIPanel>()) {
        if (panel->level == level) {
            panel->ClosePanel();
        }
    }
}

GameObject* UIManager::CreateFollowUI(const GameObject* followUI, GameObject* UITarget, Vector3 offset)
{
    if (followUI == nullptr) {
        Log::Error("UIManager: a follow label without a template was refused");
        return nullptr;
    }
    Transform* canvas = WorldLayerFor("a follow label");
    if (canvas == nullptr) {
        return nullptr;
    }
    GameObject* copy = UIUtils::CreateChildUI(canvas, *followUI);
    if (copy == nullptr) {
        return nullptr;
    }
    // Target and offset can be filled in after the component is added, because UIFollower reads
    // them afresh at each update and leaves the label alone while its target is null.
    UIFollower* follower = copy->AddComponent<UIFollower>();
    follower->Target = UITarget;
    follower->Offset = offset;
    return copy;
}

GameObject* UIManager::CreateDamageUI(GameObject* UITarget, float damage)
{
    const GameObject* prototype = DamageUI.Get();
    if (prototype == nullptr) {
        Log::Error("UIManager on \"{}\": no DamageUI template; damage {} is not shown", gameObject().name, damage);
        return nullptr;
    }
    Transform* canvas = WorldLayerFor("a damage number");
    if (canvas == nullptr) {
        return nullptr;
    }
    GameObject* copy = UIUtils::CreateChildUI(canvas, *prototype);
    if (copy == nullptr) {
        return nullptr;
    }
    UIDamage* number = copy->AddComponent<UIDamage>();
    number->NormalTFont = NormalDmgFont;
    number->BlueTFont = BlueTFont;
    number->HurtTFont = HurtDmgFont;
    number->Target = UITarget;
    number->Damage = damage;
    number->Offset = DmgTextOffset;
    // Comes after the fonts, target, damage and offset are assigned, so that Init has them to work
    // with.
    number->Init();
    if (TweenPlayer* pop = copy->GetComponent<TweenPlayer>()) {
        pop->Play();
    }
    return copy;
}

REGISTER_COMPONENT(UIManager);

} // namespace game
