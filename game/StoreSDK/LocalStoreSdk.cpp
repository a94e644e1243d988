/*
 * Keeps one offline account in a save file and answers the store calls from it. LoginWithStore
 * shows the account panel and creates the account once a nickname comes back. GetCurrentUser and
 * GetProfile read the file anew each time, so no user is cached and Logout only has to delete the
 * file. The callbacks run before the call returns, except for a login waiting on its panel.
 */
#include "game/StoreSDK/LocalStoreSdk.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "game/StoreSDK/LocalAccountPanelController.h"
#include "game/UI/UIPanel.h"

namespace game {

namespace {

constexpr const char* kAccountKey = "account";
// Exists so that Declare runs during initialisation; its value is never read.
[[maybe_unused]] const bool kAccountPanelDeclared =
    engine::Resources::Declare<engine::GameObject>(LocalStoreSdk::kAccountPanel);

} // namespace

void LocalStoreSdk::Init(const StoreConfig& config)
{
    config_ = config;
    initialised_ = true;
}

std::string LocalStoreSdk::NewObjectId()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    // The zeros only set the length: each of the 24 places is then overwritten with its own random
    // hex digit.
    std::string id(24, '0');
    for (char& c : id) c = kDigits[digit(device)];
    return id;
}

std::optional<StoreUser> LocalStoreSdk::LoadAccount()
{
    const std::optional<nlohmann::json> stored = engine::SaveFile::LoadJson(kAccountKey, kAccountFile);
    if (!stored) return std::nullopt;
    const auto id = stored->find("objectId");
    const auto nickname = stored->find("nickname");
    // On a value that is not an object, find returns end(), so the lookups above need no test
    // before them. An empty objectId is refused, an empty nickname is not.
    if (!stored->is_object() || id == stored->end() || !id->is_string() || id->get<std::string>().empty() ||
        nickname == stored->end() || !nickname->is_string()) {
        engine::Log::Error("store: {} holds no valid account; logged out", kAccountFile);
        return std::nullopt;
    }
    return StoreUser{id->get<std::string>(), nickname->get<std::string>()};
}

StoreResult<StoreUser> LocalStoreSdk::CreateAccount(const std::string& nickname)
{
    StoreUser user{NewObjectId(), nickname};
    const nlohmann::json account = {{"objectId", user.objectId}, {"nickname", user.nickname}};
    // The user is returned only once stored, so a successful login is one that GetCurrentUser can
    // read back.
    if (!engine::SaveFile::SaveJson(kAccountKey, account, kAccountFile)) {
        return StoreError{kSaveFailed, "the account could not be saved"};
    }
    return user;
}

void LocalStoreSdk::GetCurrentUser(std::function<void(StoreResult<std::optional<StoreUser>>)> done)
{
    done(LoadAccount());
}

void LocalStoreSdk::LoginWithStore(std::function<void(StoreResult<StoreUser>)> done)
{
    // Each step yields null when the one before did, so a missing resource, UIPanel or controller
    // all end in the single test of entry.
    const GameObject* const root = engine::Resources::Load<GameObject>(kAccountPanel);
    const UIPanel* const panel = root != nullptr ? root->GetComponent<UIPanel>() : nullptr;
    GameObject* const copy = panel != nullptr ? panel->CreatePanel() : nullptr;
    LocalAccountPanelController* const entry =
        copy != nullptr ? copy->GetComponent<LocalAccountPanelController>() : nullptr;
    if (entry == nullptr) {
        // A copy without the controller could never answer, so it is removed before the error is
        // reported.
        if (copy != nullptr) engine::Destroy(copy);
        done(StoreError{kNoPanel, "the account panel cannot be shown"});
        return;
    }
    // The callback holds done itself, as the answer comes after this method has returned.
    entry->SetOnDone([done = std::move(done)](std::optional<std::string> nickname) {
        if (!nickname) {
            done(StoreError{StoreError::kCancelled, "login cancelled by the player"});
            return;
        }
        done(CreateAccount(*nickname));
    });
}

void LocalStoreSdk::Logout(std::function<void(StoreResult<bool>)> done)
{
    if (!engine::SaveFile::DeleteFile(kAccountFile)) {
        done(StoreError{kSaveFailed, "the account file could not be deleted"});
        return;
    }
    done(true);
}

void LocalStoreSdk::GetProfile(std::function<void(StoreResult<StoreProfile>)> done)
{
    const std::optional<StoreUser> user = LoadAccount();
    // Having no account is an error here, whereas GetCurrentUser reports it as a success with an
    // empty optional.
    if (!user) {
        done(StoreError{kNotLoggedIn, "not logged in"});
        return;
    }
    done(StoreProfile{user->objectId, user->nickname});
}

} // namespace game
