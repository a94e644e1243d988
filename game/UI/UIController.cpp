/*
 * Maps events to screens through tables of event and handler pairs plus two typed subscriptions
 * made by hand. Handlers go through Open, which checks the template and has its panel create the
 * copy; the results for the HUD and the joystick are kept so that later events can close or remove
 * them. Enabling and disabling walk the same tables, so the two stay in step.
 */
#include "game/UI/UIController.h"

#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "game/Managers/LevelManager.h"
#include "game/Scene/SceneController.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(UIController);

namespace {

using Listener = EventManager::Listener;

// The thirteen parameterless subscriptions, in the order they are made (the
// typed two sit between them, see OnEnable).
struct Subscription {
    std::string_view event;
    void (UIController::*handler)();
};

// StartAll and StopAll both read these tables, so an entry added here is subscribed and
// unsubscribed without further code.
constexpr Subscription kBeforeTyped[] = {
    {EventNames::OpenJoy, &UIController::OpenJoy},
    {EventNames::EnterLevel, &UIController::OnEnterLevel},
    {EventNames::FadeOutStart, &UIController::CloseJoy},
    {EventNames::FadeInFinish, &UIController::OpenJoy},
    {EventNames::OpenMainPanel, &UIController::OpenMainPanel},
};
constexpr Subscription kBetweenTyped[] = {
    {EventNames::CloseJoy, &UIController::CloseJoy},
    {EventNames::Win, &UIController::Win},
    {EventNames::OnLose, &UIController::Lose},
    {EventNames::FinishWave, &UIController::OnFinishWave},
    {EventNames::EnterNextWave, &UIController::OnEnterNextWave},
};
constexpr Subscription kAfterTyped[] = {
    {EventNames::GameStart, &UIController::InitStartPanel},
    {EventNames::PickWeapon, &UIController::OnPickWeapon},
    {EventNames::ValidatePrivicy, &UIController::ValidatePrivicy},
};

template <std::size_t N>
void StartAll(UIController* self, const Subscription (&list)[N])
{
    for (const Subscription& s : list) EventManager::StartListening(s.event, Listener(self, s.handler));
}

template <std::size_t N>
void StopAll(UIController* self, const Subscription (&list)[N])
{
    // No listener object is kept from StartAll; an equal one is built here from the same object
    // and handler.
    for (const Subscription& s : list) EventManager::StopListening(s.event, Listener(self, s.handler));
}

} // namespace

// Fields are copied by hand, so a new template field must be listed here too, or copies will have
// it empty.
UIController::UIController(const UIController& other)
    : Behaviour(other)
    , StartPanel(other.StartPanel)
    , WinPanel(other.WinPanel)
    , LosePanel(other.LosePanel)
    , joyPanel(other.joyPanel)
    , MainScenePanel(other.MainScenePanel)
    , UpgradePanel(other.UpgradePanel)
    , SceneTransitionPanel(other.SceneTransitionPanel)
    , StoreLoginPanel(other.StoreLoginPanel)
    , PrivicyPanel(other.PrivicyPanel)
{
}

bool UIController::IsPanelTemplate(const TemplateRef& ref)
{
    const GameObject* const root = ref.Get();
    // An empty reference passes the field rule; Open reports it later, when the screen is due.
    return root == nullptr || root->GetComponent<UIPanel>() != nullptr;
}

void UIController::OnEnable()
{
    StartAll(this, kBeforeTyped);
    // The typed centre throws when a key already holds another kind of
    // callback; that costs this one screen, not the rest of the subscriptions.
    try {
        EventCenter::AddListener<>(EventNames::CloseMainPanel, CallBack<>(this, &UIController::CloseMainPanel));
        // Reached only when AddListener did not throw; after a throw the flag stays false and the
        // disable step skips the removal.
        listensCloseMainPanel_ = true;
    } catch (const std::exception& e) {
        Log::Error("UIController on \"{}\": cannot listen to \"{}\": {}", gameObject().name, EventNames::CloseMainPanel,
                   e.what());
    }
    StartAll(this, kBetweenTyped);
    try {
        EventCenter::AddListener<int>(EventNames::SceneTransition, CallBack<int>(this, &UIController::SceneTranslation));
        listensSceneTransition_ = true;
    } catch (const std::exception& e) {
        Log::Error("UIController on \"{}\": cannot listen to \"{}\": {}", gameObject().name,
                   EventNames::SceneTransition, e.what());
    }
    StartAll(this, kAfterTyped);
}

void UIController::OnDisable()
{
    StopAll(this, kBeforeTyped);
    if (listensCloseMainPanel_) {
        // Cleared before the removal, so even if that throws, the flag does not claim a
        // subscription into the next enable.
        listensCloseMainPanel_ = false;
        try {
            EventCenter::RemoveListener<>(EventNames::CloseMainPanel, CallBack<>(this, &UIController::CloseMainPanel));
        } catch (const std::exception& e) {
            Log::Error("UIController on \"{}\": {}", gameObject().name, e.what());
        }
    }
    StopAll(this, kBetweenTyped);
    if (listensSceneTransition_) {
        listensSceneTransition_ = false;
        try {
            EventCenter::RemoveListener<int>(EventNames::SceneTransition,
                                             CallBack<int>(this, &UIController::SceneTranslation));
        } catch (const std::exception& e) {
            Log::Error("UIController on \"{}\": {}", gameObject().name, e.what());
        }
    }
    StopAll(this, kAfterTyped);
}

// Callers must expect null. The lookup is for the UIPanel base, so a template with any derived
// panel on its root will do, and the error line tells an empty reference from a template without a
// panel.
GameObject* UIController::Open(const TemplateRef& panel, const char* field) const
{
    const GameObject* const root = panel.Get();
    const UIPanel* const panelTemplate = root != nullptr ? root->GetComponent<UIPanel>() : nullptr;
    if (panelTemplate == nullptr) {
        Log::Error("UIController on \"{}\": {} {}; that screen is not shown", gameObject().name, field,
                   root == nullptr ? "names no template" : "is not a panel template");
        return nullptr;
    }
    return panelTemplate->CreatePanel();
}

void UIController::OpenJoy()
{
    // A joystick already on screen stays; the record names the newest one.
    if (GameObject* const joy = Open(joyPanel, "joyPanel")) curJoyPanel = joy;
}

void UIController::CloseJoy()
{
    // JoyPanel's own disable step still ends a drag under way and broadcasts that it stopped. With
    // no joystick on record this does nothing.
    if (GameObject* const joy = curJoyPanel.Get()) Destroy(joy);
}

void UIController::OnEnterLevel()
{
    // The two opens are independent: if the HUD template is missing, Open logs it and the joystick
    // still appears.
    OpenMainPanel();
    OpenJoy();
}

void UIController::OpenMainPanel()
{
    // When Open fails, the record keeps the HUD it had before.
    if (GameObject* const hud = Open(MainScenePanel, "MainScenePanel")) curMainPanel = hud->GetComponent<UIPanel>();
}

void UIController::CloseMainPanel()
{
    // Unlike the joystick, the HUD goes through its panel's close, so its OnClosePanel can stop
    // the wave listening.
    if (UIPanel* const hud = curMainPanel.Get()) hud->ClosePanel();
}

void UIController::Win() { Open(WinPanel, "WinPanel"); }

void UIController::Lose() { Open(LosePanel, "LosePanel"); }

bool UIController::IsUpgradeWave(int waveIndex, int upgradeWaveCount)
{
    // The first wave needs its own test, because (1 - 1) % n is 0 for every interval. With an
    // interval of 2, wave 3 gives 2 % 2 = 0 and opens the panel, while wave 4 gives 3 % 2 = 1 and
    // does not.
    if (waveIndex == 1) return false;
    // An interval of 0 leaves the remainder at w - 1, which is 0 only for the first wave.
    const int remainder = upgradeWaveCount == 0 ? waveIndex - 1 : (waveIndex - 1) % upgradeWaveCount;
    return remainder == 0;
}

void UIController::OnEnterNextWave()
{
    // The wave number is read when the event arrives, so CurrentWaveIndex must already name the
    // new wave by then. Without a LevelManager nothing opens and nothing is logged.
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr) return;
    if (IsUpgradeWave(level->CurrentWaveIndex, level->UpgradeWaveCount)) Open(UpgradePanel, "UpgradePanel");
}

void UIController::SceneTranslation(int idx)
{
    GameObject* const transition = Open(SceneTransitionPanel, "SceneTransitionPanel");
    if (transition == nullptr) return;
    if (SceneController* const wipe = transition->GetComponent<SceneController>()) {
        // Set after CreatePanel has returned, so anything SceneController does during creation has
        // not seen this index yet.
        wipe->sceneIdx = idx;
    } else {
        Log::Error("UIController on \"{}\": the transition panel has no SceneController; stage {} is not wiped in",
                   gameObject().name, idx);
    }
}

void UIController::InitStartPanel()
{
    Open(StartPanel, "StartPanel");
    Open(StoreLoginPanel, "StoreLoginPanel");
}

// Opens the same screen as the wave rule, but on every pick, whatever the wave number.
void UIController::OnPickWeapon() { Open(UpgradePanel, "UpgradePanel"); }

void UIController::ValidatePrivicy()
{
    // Tested first because Open logs an error for an empty reference, and here empty is a valid
    // setting.
    if (PrivicyPanel) Open(PrivicyPanel, "PrivicyPanel");
}

void UIController::LoginSuccess() { ValidatePrivicy(); }

void UIController::OpenStorePanel() { Open(StoreLoginPanel, "StoreLoginPanel"); }

} // namespace game
