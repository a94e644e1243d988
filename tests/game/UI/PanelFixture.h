#pragma once

// A 540 x 960 world with input and UI, the scene's UI object (a UIManager with
// its canvas, initialised), and panel templates made in code: a full-screen
// panel whose content node "Node" holds a label, with a controller that notes
// every step it gets.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanel.h"
#include "game/UI/UIPanelController.h"

namespace game::uitest {

inline constexpr float kFrame = 0.02f;

// Notes "<object>:<step>" for its lifecycle and panel steps; optionally closes
// its own screen in its enable step.
class NotingController : public UIPanelController {
    ENGINE_COMPONENT(NotingController)
    NotingController() = default;

    std::vector<std::string>* log = nullptr;
    bool closeOnEnable = false;
    // Whether the content node was shown when the open step ran.
    bool nodeShownAtOpen = false;
    bool nodeShownAtClose = true;

    void OnOpenPanel() override
    {
        UIPanelController::OnOpenPanel();
        const UIPanel* panel = _panel();
        nodeShownAtOpen = panel != nullptr && panel->PanelNode && panel->PanelNode->gameObject().ActiveSelf();
        Note("open");
    }
    void OnClosePanel() override
    {
        UIPanelController::OnClosePanel();
        const UIPanel* panel = _panel();
        nodeShownAtClose = panel != nullptr && panel->PanelNode && panel->PanelNode->gameObject().ActiveSelf();
        Note("close");
    }

protected:
    void OnEnable() override
    {
        Note("enable");
        if (closeOnEnable) ClosePanel();
    }
    void Start() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override
    {
        UIPanelController::OnDestroy();
        Note("destroy");
    }

private:
    void Note(const char* step)
    {
        if (log != nullptr) log->push_back(gameObject().name + ":" + step);
    }
};

// Frees code-made templates after the world that copied them.
struct PrototypeHolder {
    std::vector<GameObject*> prototypes;
    ~PrototypeHolder()
    {
        for (GameObject* p : prototypes) GameObject::DestroyPrototype(p);
    }
};

struct PanelOptions {
    std::string name = "Panel";
    bool pause = false;
    int level = 0;
    bool closeOnEnable = false;
    // Without a controller the panel has nothing to hand its steps to.
    bool controller = true;
};

class PanelFixture {
public:
    PanelFixture()
    {
        Input::Reset();
        Screen::SetSize(540, 960);
        world.AddSystem(std::make_unique<InputSystem>(false));
        ui = world.AddSystem(std::make_unique<UISystem>());
        uiObject = GameObject::Create("UI");
        manager = uiObject->AddComponent<UIManager>();
        canvasObject = GameObject::Create("Canvas", &uiObject->transform());
        canvas = canvasObject->AddComponent<Canvas>();
        manager->Init();
    }
    ~PanelFixture()
    {
        Input::Reset();
        Screen::SetSize(540, 960);
    }

    // A panel template: full screen, content node "Node" (hidden) with a label "Label".
    UIPanel* PanelTemplate(const PanelOptions& options)
    {
        GameObject* root = GameObject::CreatePrototype(options.name);
        holder.prototypes.push_back(root);
        RectTransform* rt = root->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        UIPanel* panel = root->AddComponent<UIPanel>();
        panel->level = options.level;
        panel->DefaultState = false;
        if (options.controller) {
            NotingController* controller = root->AddComponent<NotingController>();
            controller->PauseGame = options.pause;
            controller->closeOnEnable = options.closeOnEnable;
            controller->log = &log;
        }
        GameObject* node = GameObject::Create("Node", &root->transform());
        node->SetActive(false);
        GameObject* label = GameObject::Create("Label", &node->transform());
        label->AddComponent<Text>()->SetText(options.name);
        panel->PanelNode = &node->transform();
        return panel;
    }

    GameObject* Prototype(const std::string& name)
    {
        GameObject* root = GameObject::CreatePrototype(name);
        holder.prototypes.push_back(root);
        return root;
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // Both outlive the world: its teardown still runs the controllers' steps.
    PrototypeHolder holder;
    std::vector<std::string> log;
    World world;
    UISystem* ui = nullptr;
    GameObject* uiObject = nullptr;
    UIManager* manager = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace game::uitest
