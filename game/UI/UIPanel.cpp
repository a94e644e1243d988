/*
 * Runs a screen's life from template to destruction. CreatePanel works on a template and hands
 * over to the fresh copy, whose OpenPanel and ClosePanel switch PanelNode and then pass the step
 * to a controller on the same object. The state flags belong to one copy, and closed_ is final:
 * once it is set, neither call does anything more.
 */
#include "game/UI/UIPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanelController.h"
#include "game/Utils/UIUtils.h"

namespace game {

// Fields are copied by hand here, so a new setting that is not added to this list falls back to
// its default in every opened copy.
UIPanel::UIPanel(const UIPanel& other)
    : Behaviour(other), level(other.level), DefaultState(other.DefaultState), PanelNode(other.PanelNode)
{
}

GameObject* UIPanel::CreatePanel() const
{
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        Log::Error("UIPanel \"{}\": no UI manager to open the panel on", gameObject().name);
        return nullptr;
    }
    GameObject* copy = manager->CreatUIPanel(*this);
    if (copy == nullptr) {
        return nullptr;
    }
    UIPanel* panel = copy->GetComponent<UIPanel>();
    // A controller may have closed its own screen in its enable step, inside the
    // copy above; opening it now would show and pause a panel that is going away.
    if (panel != nullptr && !panel->IsClosed()) {
        panel->OpenPanel();
    }
    // The copy is returned even when it was not opened, so a non-null result does not prove that
    // the screen is showing.
    return copy;
}

void UIPanel::ShowNode(bool shown, const char* step)
{
    Transform* node = PanelNode.Get();
    // A missing node only costs an error line; the caller goes on with its open or close step.
    if (node == nullptr) {
        Log::Error("UIPanel \"{}\": {} without a PanelNode", gameObject().name, step);
        return;
    }
    node->gameObject().SetActive(shown);
}

void UIPanel::OpenPanel()
{
    if (closed_) {
        return;
    }
    opened_ = true;
    ShowNode(true, "opened");
    OnOpenPanel();
}

void UIPanel::ClosePanel()
{
    if (closed_) {
        return;
    }
    // Set before the hook runs, so a ClosePanel made from inside the controller's close step
    // returns at once instead of recursing.
    closed_ = true;
    ShowNode(false, "closed");
    OnClosePanel();
    Destroy(&gameObject());
}

void UIPanel::SetToDefaultState() { ShowNode(DefaultState, "set to its default state"); }

GameObject* UIPanel::AddChildUI(const GameObject& ui)
{
    UIManager* manager = UIManager::Instance();
    Canvas* canvas = manager != nullptr ? manager->_canvas.Get() : nullptr;
    if (canvas == nullptr) {
        Log::Error("UIPanel \"{}\": no UI canvas to add \"{}\" to", gameObject().name, ui.name);
        return nullptr;
    }
    // The copy hangs under the canvas, so destroying this panel does not take it along.
    return UIUtils::CreateChildUI(&canvas->transform(), ui);
}

void UIPanel::OnOpenPanel()
{
    if (UIPanelController* controller = GetComponent<UIPanelController>()) {
        controller->OnOpenPanel();
    }
}

void UIPanel::OnClosePanel()
{
    if (UIPanelController* controller = GetComponent<UIPanelController>()) {
        controller->OnClosePanel();
    }
}

void UITool::SetDefaultUI()
{
    for (UIPanel* panel : GetComponentsInChildren<UIPanel>(true)) {
        panel->SetToDefaultState();
    }
}

void UIDebug::Update()
{
    if (!Input::GetKeyDown(KeyCode::U)) {
        return;
    }
    // An empty list, an unset first entry and an entry without a UIPanel all end in the same error
    // line.
    const GameObject* first = DebugPanel.empty() ? nullptr : DebugPanel.front().Get();
    const UIPanel* panel = first != nullptr ? first->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::Error("UIDebug on \"{}\": the first DebugPanel entry is not a panel template", gameObject().name);
        return;
    }
    panel->CreatePanel();
}

REGISTER_COMPONENT(UIPanel);
REGISTER_COMPONENT(UITool);
REGISTER_COMPONENT(UIDebug);

} // namespace game
