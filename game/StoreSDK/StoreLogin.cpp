#include "game/StoreSDK/StoreLogin.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/StoreSDK/StoreDB.h"

namespace game {

void StoreLogin::Init() { StoreSdk::Current().Init(StoreConfig::FromEnvironment()); }

void StoreLogin::Login(std::function<void(std::optional<StoreUser>)> done)
{
    StoreSdk::Current().LoginWithStore([done = std::move(done)](StoreResult<StoreUser> result) {
        if (result.Ok()) {
            const StoreUser& user = result.Value();
            engine::Log::Info("login success:{}", user.objectId);
            StoreDB::SetUser(user.objectId);
            if (done) done(user);
            return;
        }
        const StoreError& error = result.Error();
        engine::Log::Warn("encounter exception:{} message:{}", error.code, error.message);
        if (error.code == StoreError::kCancelled) engine::Log::Info("登录取消");
        if (done) done(std::nullopt);
    });
}

void StoreLogin::Logout()
{
    StoreSdk::Current().Logout([](StoreResult<bool> result) {
        if (!result.Ok()) {
            engine::Log::Error("store: logout failed: {} {}", result.Error().code, result.Error().message);
            return;
        }
        StoreDB::ClearUser();
        engine::Log::Info("已登出");
    });
}

void StoreLogin::CheckLogin(std::function<void(StoreResult<bool>)> done)
{
    StoreSdk::Current().GetCurrentUser([done = std::move(done)](StoreResult<std::optional<StoreUser>> result) {
        if (!result.Ok()) {
            if (done) done(result.Error());
            return;
        }
        const bool loggedIn = result.Value().has_value();
        if (loggedIn) {
            engine::Log::Info("已登录");
        } else {
            engine::Log::Info("当前未登录");
        }
        if (done) done(loggedIn);
    });
}

void StoreLogin::GetUserInfo(std::function<void(StoreResult<StoreProfile>)> done)
{
    StoreSdk::Current().GetProfile(std::move(done));
}

} // namespace game
