#pragma once

// The store SDK of the offline game: a local account kept in the player's data
// folder ("StoreAccount.json": its object identifier and nickname). There is
// no store service on this machine, so:
// - the cached current user is the account in that file, if there is one;
// - a login opens a small panel (the template at Resources path
//   "UI/LocalAccountPanel") where the player enters a nickname; confirming
//   makes a new account with a fresh random object identifier and saves it
//   before answering; cancelling answers with the store's code 80002;
// - logout deletes the account file;
// - the profile is the account's identifier and nickname.
// The settings given to Init are kept; this provider does not use them.

#include <optional>
#include <string>

#include "game/StoreSDK/StoreSdk.h"

namespace game {

class LocalStoreSdk final : public StoreSdk {
public:
    static constexpr const char* kAccountFile = "StoreAccount.json";
    static constexpr const char* kAccountPanel = "UI/LocalAccountPanel";
    // Codes of this provider's own failures (a cancel is StoreError::kCancelled).
    static constexpr int kNotLoggedIn = 80001;
    static constexpr int kSaveFailed = 80003;
    static constexpr int kNoPanel = 80004;

    void Init(const StoreConfig& config) override;
    void GetCurrentUser(std::function<void(StoreResult<std::optional<StoreUser>>)> done) override;
    void LoginWithStore(std::function<void(StoreResult<StoreUser>)> done) override;
    void Logout(std::function<void(StoreResult<bool>)> done) override;
    void GetProfile(std::function<void(StoreResult<StoreProfile>)> done) override;

    bool Initialised() const { return initialised_; }

    // The account saved in the data folder, if any.
    static std::optional<StoreUser> LoadAccount();
    // Makes and saves an account for `nickname`; the store's error when it cannot be saved.
    static StoreResult<StoreUser> CreateAccount(const std::string& nickname);
    // 24 lowercase hexadecimal digits from the system's random source.
    static std::string NewObjectId();

private:
    StoreConfig config_;
    bool initialised_ = false;
};

} // namespace game
