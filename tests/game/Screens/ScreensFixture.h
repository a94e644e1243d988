#pragma once

// The scene's UI as the screen flow needs it, on a 540 x 960 screen: the event
// manager, the level registry, the UI object (UIManager, its canvas and a
// UIController, initialised) whose templates are the game's own screens, and a
// plain stand-in panel for the joystick. Screens on the canvas are read back by
// name, in drawing order (the last one is drawn on top).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIController.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanel.h"
#include "game/UI/UIPanelController.h"
#include "game/Utils/EventManager.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreenProbe.h"

namespace game::screentest {

inline constexpr float kFrame = 0.02f;
inline const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Frees code-made templates after the world that copied them.
struct PrototypeHolder {
    std::vector<GameObject*> prototypes;
    ~PrototypeHolder()
    {
        for (GameObject* p : prototypes) GameObject::DestroyPrototype(p);
    }
};

class ScreensFixture {
public:
    ScreensFixture()
    {
        Paths::SetAssetsDir(kAssets); // the shipped tables; the temporary data folder holds the rest
        database.MakeCurrent();
        Input::Reset();
        Screen::SetSize(540, 960);
        Time::SetTimeScale(1.0f);
        world.AddSystem(std::make_unique<InputSystem>(false));
        ui = world.AddSystem(std::make_unique<UISystem>());
        GameObject::Create("Events")->AddComponent<EventManager>();
        level = GameObject::Create("Level")->AddComponent<LevelManager>();

        uiObject = GameObject::Create("UI");
        manager = uiObject->AddComponent<UIManager>();
        canvas = GameObject::Create("Canvas", &uiObject->transform())->AddComponent<Canvas>();
        controller = uiObject->AddComponent<UIController>();
        controller->StartPanel = Template("templates/ui/StartPanel.json");
        controller->StoreLoginPanel = Template("templates/ui/StoreLoginPanel.json");
        controller->MainScenePanel = Template("templates/ui/MainScenePanel.json");
        controller->UpgradePanel = Template("templates/ui/UpgradePanel.json");
        controller->WinPanel = Template("templates/ui/WinPanel.json");
        controller->LosePanel = Template("templates/ui/LosePanel.json");
        controller->SceneTransitionPanel = Template("templates/ui/SceneTransitionPanel.json");
        controller->joyPanel = PlainPanel("JoyPanel");
        // The scene label the login screen shows the account's nickname on (off the canvas here).
        loginState = GameObject::Create("LoginState")->AddComponent<Text>();
        manager->Init();
    }
    ~ScreensFixture()
    {
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }
    ScreensFixture(const ScreensFixture&) = delete;
    ScreensFixture& operator=(const ScreensFixture&) = delete;

    // A template of the game's assets; a broken one fails the test with its first problem.
    TemplateRef Template(const std::string& path)
    {
        const GameObject* prototype = database.LoadTemplate(path);
        EXPECT_NE(prototype, nullptr) << path << ": "
                                      << (database.Errors().empty() ? "" : database.Errors().front().what());
        return TemplateRef(path, prototype);
    }

    // A full-screen panel template with a base controller and an empty content node.
    TemplateRef PlainPanel(const std::string& name, bool pause = false)
    {
        GameObject* root = GameObject::CreatePrototype(name);
        holder.prototypes.push_back(root);
        RectTransform* rt = root->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        UIPanel* panel = root->AddComponent<UIPanel>();
        root->AddComponent<UIPanelController>()->PauseGame = pause;
        GameObject* node = GameObject::Create("Node", &root->transform());
        node->SetActive(false);
        panel->PanelNode = &node->transform();
        return TemplateRef("templates/" + name + ".json", root);
    }

    // The names of the canvas's children in drawing order; a closed screen
    // leaves the list at the end of its frame.
    std::vector<std::string> Screens() const
    {
        std::vector<std::string> names;
        const Transform& root = canvas->transform();
        for (int i = 0; i < root.ChildCount(); ++i) names.push_back(root.GetChild(i)->gameObject().name);
        return names;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : Screens()) n += s == name ? 1 : 0;
        return n;
    }
    // The `nth` screen of that name in drawing order, or null.
    GameObject* Find(const std::string& name, int nth = 0) const
    {
        const Transform& root = canvas->transform();
        for (int i = 0; i < root.ChildCount(); ++i) {
            GameObject& child = root.GetChild(i)->gameObject();
            if (child.name == name && nth-- == 0) return &child;
        }
        return nullptr;
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    // Presses and releases the pointer at the middle of `element` on screen;
    // the click lands in the next frame.
    void Tap(const GameObject& element)
    {
        const Vector2 at = ScreenRectOf(element).Center();
        Input::InjectPointerDown(at.x, at.y);
        Input::InjectPointerUp(at.x, at.y);
        Tick();
    }

    // The player's data (the store account, preferences) goes to a folder of the test's own.
    engine::testing::TempDataDir data_;
    PrototypeHolder holder;
    AssetDatabase database{kAssets};
    World world;
    UISystem* ui = nullptr;
    LevelManager* level = nullptr;
    GameObject* uiObject = nullptr;
    UIManager* manager = nullptr;
    Canvas* canvas = nullptr;
    UIController* controller = nullptr;
    Text* loginState = nullptr;
};

} // namespace game::screentest
