#pragma once

// The store-login panel, opened above the start screen at every game start.
// On its first frame it finds the label of the scene object "LoginState",
// initialises the store SDK and asks for the login the SDK remembers: with one,
// the login step runs at once. Otherwise it waits for its login button; a
// login that succeeds runs the login step in a following frame, one that fails
// or is cancelled leaves the panel open for another try.
//
// The login step (at most once a panel): raises "LoginSuccess", shows the
// account's nickname on the "LoginState" label exactly as written (no markup
// is read), sends the analytics events "user_login" and "play_game", and
// closes the panel. A login result that arrives after the panel is gone is
// dropped.
//
// In data: { "type": "StorePanelController", "PauseGame": false, "LoginBtn": "Node/Bar/Login" }

#include <optional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Common.h"
#include "game/StoreSDK/StoreSdk.h"
#include "game/UI/UIPanelController.h"

namespace game {

class StorePanelController : public UIPanelController {
    ENGINE_COMPONENT(StorePanelController)
    StorePanelController() = default;
    StorePanelController(const StorePanelController& other);
    StorePanelController& operator=(const StorePanelController&) = delete;

    static constexpr const char* kLoginStateName = "LoginState";

    Ref<Button> LoginBtn;
    // The account of this panel's login, once there is one.
    std::optional<StoreUser> user;
    // The label of the scene object "LoginState", found on the first frame.
    Ref<Text> userText;

    void OnOpenPanel() override;
    void OnClosePanel() override;

    void OnClickLoginBtn();
    // Bound to a logout button in data; logs out of the store.
    void OnClickLogOutBtn();
    // The login step.
    void OnLogin(const StoreUser& account);

    bool LoggedIn() const { return loggedIn_; }

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("LoginBtn", LoginBtn);
    }

protected:
    void Start() override;

private:
    Routine SetInfoInDBAsync();

    bool loggedIn_ = false;
    bool waiting_ = false;
};

} // namespace game
