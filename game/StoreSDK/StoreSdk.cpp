#include "game/StoreSDK/StoreSdk.h"

#include <cstdlib>
#include <utility>

#include "game/StoreSDK/LocalStoreSdk.h"

namespace game {

namespace {

std::unique_ptr<StoreSdk>& TheSdk()
{
    static std::unique_ptr<StoreSdk> sdk = std::make_unique<LocalStoreSdk>();
    return sdk;
}

std::string FromEnv(const char* name)
{
    const char* const value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

StoreConfig StoreConfig::FromEnvironment()
{
    StoreConfig config;
    config.clientId = FromEnv("BULLET_ARENA_STORE_CLIENT_ID");
    config.clientToken = FromEnv("BULLET_ARENA_STORE_CLIENT_TOKEN");
    config.serverUrl = FromEnv("BULLET_ARENA_STORE_SERVER_URL");
    return config;
}

StoreSdk& StoreSdk::Current() { return *TheSdk(); }

std::unique_ptr<StoreSdk> StoreSdk::Install(std::unique_ptr<StoreSdk> sdk)
{
    if (sdk == nullptr) sdk = std::make_unique<LocalStoreSdk>();
    return std::exchange(TheSdk(), std::move(sdk));
}

} // namespace game
