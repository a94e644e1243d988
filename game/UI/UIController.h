#pragma once

// Turns the game's events into screens, on the scene's UI object next to the
// UIManager. From its enable step to its disable step it listens to fifteen
// events (thirteen on the event manager, "CloseMainPanel" and
// "SceneTransition" on the typed event centre) and opens the matching panel
// template for each:
//
//   "GameStart"        start panel, then the store-login panel above it
//   "EnterLevel"       HUD, then joystick          "OpenMainPanel" / "CloseMainPanel"  HUD
//   "OpenJoy", "FadeInFinish"  joystick            "CloseJoy", "FadeOutStart"          joystick removed
//   "EnterNextWave"    upgrade panel every UpgradeWaveCount waves (4, 7, 10 ... with 3)
//   "PickWeapon"       upgrade panel               "SceneTransition" (int)  transition panel
//   "Win" / "OnLose"   win / lose panel            "ValidatePrivicy"  consent panel, when set
//   "FinishWave"       nothing
//
// Every event makes a new copy; nothing already on screen is reused or closed.
// The HUD and the joystick now on screen are remembered (curMainPanel,
// curJoyPanel) and never forgotten; a closed HUD reads as absent once its
// object is gone.
//
// In data (each a panel template; all but PrivicyPanel are needed, and a missing
// one is reported when its screen should open):
//   { "type": "UIController", "StartPanel": "templates/ui/StartPanel.json",
//     "WinPanel": "templates/ui/WinPanel.json", "LosePanel": "templates/ui/LosePanel.json",
//     "joyPanel": "templates/ui/JoyPanel.json", "MainScenePanel": "templates/ui/MainScenePanel.json",
//     "UpgradePanel": "templates/ui/UpgradePanel.json",
//     "SceneTransitionPanel": "templates/ui/SceneTransitionPanel.json",
//     "StoreLoginPanel": "templates/ui/StoreLoginPanel.json", "PrivicyPanel": null }

#include "engine/assets/FieldRules.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class UIPanel;

class UIController : public Behaviour {
    ENGINE_COMPONENT(UIController)
    UIController() = default;
    // A copy holds the templates only: no screens on record, no subscriptions.
    UIController(const UIController& other);
    UIController& operator=(const UIController&) = delete;

    TemplateRef StartPanel;
    TemplateRef WinPanel;
    TemplateRef LosePanel;
    // The joystick panel (a JoyPanel, which is a UIPanel).
    TemplateRef joyPanel;
    // The HUD.
    TemplateRef MainScenePanel;
    TemplateRef UpgradePanel;
    // The joystick and HUD now on screen; set by OpenJoy and OpenMainPanel.
    Ref<GameObject> curJoyPanel;
    Ref<UIPanel> curMainPanel;
    // Its object carries the stage wipe, which reads the stage index.
    TemplateRef SceneTransitionPanel;
    TemplateRef StoreLoginPanel;
    // The consent panel; may be left empty.
    TemplateRef PrivicyPanel;

    void OpenJoy();
    // Removes the joystick now on screen directly: no close step runs.
    void CloseJoy();
    void OnEnterLevel();
    void OpenMainPanel();
    // Nothing when no HUD is on screen.
    void CloseMainPanel();
    void Win();
    void Lose();
    void OnFinishWave() {}
    // Opens UpgradePanel when the new wave number w is past the first and
    // w - 1 is a multiple of LevelManager.UpgradeWaveCount (never for 0).
    void OnEnterNextWave();
    void SceneTranslation(int idx);
    void InitStartPanel();
    void OnPickWeapon();
    void ValidatePrivicy();
    // The same as ValidatePrivicy; nothing calls it.
    void LoginSuccess();
    void OpenStorePanel();
    void OnKillElite() {}

    // Whether "EnterNextWave" of wave `waveIndex` opens the upgrade panel for
    // an interval of `upgradeWaveCount` waves.
    static bool IsUpgradeWave(int waveIndex, int upgradeWaveCount);

    // Empty, or a template whose root carries a UIPanel.
    static bool IsPanelTemplate(const TemplateRef& ref);

    template <class V>
    void Fields(V& v)
    {
        const auto panel = Rule(&UIController::IsPanelTemplate, "must be a panel template (a UIPanel on its root)");
        v("StartPanel", StartPanel, panel);
        v("WinPanel", WinPanel, panel);
        v("LosePanel", LosePanel, panel);
        v("joyPanel", joyPanel, panel);
        v("MainScenePanel", MainScenePanel, panel);
        v("UpgradePanel", UpgradePanel, panel);
        v("SceneTransitionPanel", SceneTransitionPanel, panel);
        v("StoreLoginPanel", StoreLoginPanel, panel);
        v("PrivicyPanel", PrivicyPanel, panel);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // CreatePanel on the template's panel; null, with an error line naming the
    // field, when the template is missing or not a panel.
    GameObject* Open(const TemplateRef& panel, const char* field) const;

    // The typed subscriptions made by the enable step, so the disable step
    // removes only what is there (the typed centre throws otherwise).
    bool listensCloseMainPanel_ = false;
    bool listensSceneTransition_ = false;
};

} // namespace game
