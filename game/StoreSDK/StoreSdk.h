#pragma once

// What the game asks of the store's account SDK: initialisation with the
// game's settings, the cached current user, a login with the store account,
// logout and the profile. Every answer comes back through a callback on the
// main thread, now or in a later frame. One SDK is current at a time; the game
// ships one provider, LocalStoreSdk, which works offline.
//
// A failure carries a StoreError: a numeric code and a message; code
// StoreError::kCancelled (80002) means the player cancelled the login.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace game {

struct StoreError {
    static constexpr int kCancelled = 80002;
    int code = 0;
    std::string message;
};

// A store account: its object identifier and its "nickname" field.
struct StoreUser {
    std::string objectId;
    std::string nickname;
};

// What the profile fetch yields.
struct StoreProfile {
    std::string objectId;
    std::string nickname;
};

// A value or the store's error.
template <class T>
class StoreResult {
public:
    StoreResult(T value) : state_(std::move(value)) {}
    StoreResult(StoreError error) : state_(std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    const T& Value() const { return std::get<0>(state_); }
    const StoreError& Error() const { return std::get<1>(state_); }

private:
    std::variant<T, StoreError> state_;
};

// The SDK's settings, given at initialisation. The client token is a secret:
// it comes from the environment, is never written to the log, and the offline
// provider does not need it.
struct StoreConfig {
    enum class Region { MainlandChina = 0, Global = 1 };

    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    Region region = Region::MainlandChina;
    bool analyticsEnabled = true;
    std::string analyticsChannel;
    std::string analyticsGameVersion;
    bool collectAdvertisingId = false;

    // Read from the environment: BULLET_ARENA_STORE_CLIENT_ID,
    // BULLET_ARENA_STORE_CLIENT_TOKEN and BULLET_ARENA_STORE_SERVER_URL (each
    // empty when unset); the rest as above.
    static StoreConfig FromEnvironment();
};

class StoreSdk {
public:
    virtual ~StoreSdk() = default;

    virtual void Init(const StoreConfig& config) = 0;
    // The user of a login the SDK remembers, or none.
    virtual void GetCurrentUser(std::function<void(StoreResult<std::optional<StoreUser>>)> done) = 0;
    // Logs in with the store account (no extra permissions).
    virtual void LoginWithStore(std::function<void(StoreResult<StoreUser>)> done) = 0;
    virtual void Logout(std::function<void(StoreResult<bool>)> done) = 0;
    // The logged-in account's profile.
    virtual void GetProfile(std::function<void(StoreResult<StoreProfile>)> done) = 0;

    // The SDK the game talks to (the offline provider unless another was installed).
    static StoreSdk& Current();
    // Makes `sdk` current and hands back the one it replaces; null puts a new
    // offline provider in.
    static std::unique_ptr<StoreSdk> Install(std::unique_ptr<StoreSdk> sdk);
};

} // namespace game
