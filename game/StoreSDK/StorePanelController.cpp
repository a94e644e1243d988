#include "game/StoreSDK/StorePanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/StoreSDK/StoreDB.h"
#include "game/StoreSDK/StoreLogin.h"
#include "game/UI/UIElementController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(StorePanelController);

StorePanelController::StorePanelController(const StorePanelController& other)
    : UIPanelController(other), LoginBtn(other.LoginBtn)
{
}

void StorePanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (Button* const button = LoginBtn.Get()) {
        button->onClick.AddListener(this, &StorePanelController::OnClickLoginBtn);
    } else {
        Log::Error("StorePanelController on \"{}\": no LoginBtn; no login can be started here", gameObject().name);
    }
}

void StorePanelController::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    if (Button* const button = LoginBtn.Get()) {
        button->onClick.RemoveListener(this, &StorePanelController::OnClickLoginBtn);
    }
}

void StorePanelController::Start()
{
    GameObject* const state = GameObject::Find(kLoginStateName);
    Text* const label = state != nullptr ? state->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        Log::Error("StorePanelController on \"{}\": no scene object \"{}\" with a label; the store is not started",
                   gameObject().name, kLoginStateName);
        return;
    }
    userText = label;
    StoreLogin::Init();
    const Ref<StorePanelController> self(this);
    StoreSdk::Current().GetCurrentUser([self](StoreResult<std::optional<StoreUser>> result) {
        StorePanelController* const panel = self.Get();
        if (panel == nullptr) return;
        if (!result.Ok()) {
            Log::Error("StorePanelController: the remembered login could not be read: {} {}", result.Error().code,
                       result.Error().message);
            return;
        }
        panel->user = result.Value();
        if (panel->user) panel->OnLogin(*panel->user);
    });
}

void StorePanelController::OnClickLoginBtn()
{
    Log::Info("OnClickLoginBtn");
    const Ref<StorePanelController> self(this);
    StoreLogin::Login([self](std::optional<StoreUser> account) {
        StorePanelController* const panel = self.Get();
        // The panel went (another login closed it, or the scene unloaded): nothing to show it on.
        if (panel == nullptr || !account) return;
        panel->user = std::move(account);
        if (!panel->waiting_) {
            panel->waiting_ = true;
            panel->StartRoutine(panel->SetInfoInDBAsync());
        }
    });
}

Routine StorePanelController::SetInfoInDBAsync()
{
    do {
        co_await NextFrame{};
    } while (!user);
    waiting_ = false;
    OnLogin(*user);
}

void StorePanelController::OnLogin(const StoreUser& account)
{
    if (loggedIn_) return;
    loggedIn_ = true;
    EventManager::TriggerEvent(EventNames::LoginSuccess);
    if (Text* const label = userText.Get()) {
        label->SetRichText(false);
        UIElementController::SetText(&label->gameObject(), account.nickname);
    }
    StoreDB::TrackEvent("user_login", "");
    StoreDB::TrackEvent("play_game", "");
    ClosePanel();
}

void StorePanelController::OnClickLogOutBtn()
{
    Log::Info("OnClickLogoutBtn");
    StoreLogin::Logout();
}

} // namespace game
