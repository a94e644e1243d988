#pragma once

// The game's side of the store account: initialisation, login, logout, login
// check and profile, over the current store SDK. The asynchronous operations
// answer through a callback on the main thread.
//
// Log lines: "login success:<object id>" after a login; for a store error
// "encounter exception:<code> message:<message>", and "登录取消" as well when
// the player cancelled (code 80002); "已登出" after a logout; "已登录" or
// "当前未登录" from the login check.

#include <functional>
#include <optional>

#include "game/StoreSDK/StoreSdk.h"

namespace game {

class StoreLogin {
public:
    StoreLogin() = delete;

    // Initialises the SDK with the game's settings (StoreConfig::FromEnvironment).
    static void Init();
    // Logs in with the store account. On success sets the analytics user to
    // the account's object identifier and answers with the user; every failure
    // answers with none.
    static void Login(std::function<void(std::optional<StoreUser>)> done);
    // Logs out, then clears the analytics user. A failure of the SDK's logout
    // ends it before that and goes to the log as an error.
    static void Logout();
    // Whether the SDK remembers a login; a failure is passed on.
    static void CheckLogin(std::function<void(StoreResult<bool>)> done);
    // The logged-in account's profile; a failure is passed on.
    static void GetUserInfo(std::function<void(StoreResult<StoreProfile>)> done);
};

} // namespace game
