// The store account and its analytics: the login screen restores a remembered
// account, logs in through the offline account panel, reports cancels and
// failures, drops a late answer, logs out; and the analytics file keeps one
// line per event.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/StoreSDK/AnalyticsFileSink.h"
#include "game/StoreSDK/LocalAccountPanelController.h"
#include "game/StoreSDK/LocalStoreSdk.h"
#include "game/StoreSDK/StoreDB.h"
#include "game/StoreSDK/StoreLogin.h"
#include "game/StoreSDK/StorePanelController.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

// What reached the analytics, in order.
struct Recorded {
    std::vector<std::string> calls;
};

class RecordingSink final : public AnalyticsSink {
public:
    explicit RecordingSink(std::shared_ptr<Recorded> into) : into_(std::move(into)) {}
    void SetUser(std::string_view id) override { into_->calls.push_back("user " + std::string(id)); }
    void ClearUser() override { into_->calls.push_back("clear"); }
    void SetName(std::string_view name) override { into_->calls.push_back("name " + std::string(name)); }
    void TrackEvent(std::string_view name, std::string_view) override
    {
        into_->calls.push_back("event " + std::string(name));
    }

private:
    std::shared_ptr<Recorded> into_;
};

// A store that answers logins from a script, now or when told to.
class ScriptedSdk final : public StoreSdk {
public:
    std::deque<StoreResult<StoreUser>> logins;
    std::optional<StoreError> logoutError;
    bool holdLogins = false;
    std::vector<std::function<void(StoreResult<StoreUser>)>> held;
    int inits = 0;

    void Init(const StoreConfig&) override { ++inits; }
    void GetCurrentUser(std::function<void(StoreResult<std::optional<StoreUser>>)> done) override
    {
        done(std::optional<StoreUser>());
    }
    void LoginWithStore(std::function<void(StoreResult<StoreUser>)> done) override
    {
        if (holdLogins) {
            held.push_back(std::move(done));
            return;
        }
        StoreResult<StoreUser> next = logins.front();
        logins.pop_front();
        done(next);
    }
    void Logout(std::function<void(StoreResult<bool>)> done) override
    {
        if (logoutError) {
            done(*logoutError);
        } else {
            done(true);
        }
    }
    void GetProfile(std::function<void(StoreResult<StoreProfile>)> done) override
    {
        done(StoreError{80001, "not logged in"});
    }
};

class StoreFixture : public ScreensFixture {
public:
    StoreFixture()
    {
        previousSink = StoreDB::SetSink(std::make_unique<RecordingSink>(recorded));
        StoreSdk::Install(nullptr); // a fresh offline store
    }
    ~StoreFixture()
    {
        StoreDB::SetSink(std::move(previousSink));
        StoreSdk::Install(nullptr);
    }

    // A game start and the login screen's first frame; a screen that closed
    // itself there reads as gone.
    Ref<StorePanelController> OpenLogin()
    {
        EventManager::TriggerEvent(EventNames::GameStart);
        GameObject* const panel = Find("StoreLoginPanel", Count("StoreLoginPanel") - 1);
        const Ref<StorePanelController> login(panel != nullptr ? panel->GetComponent<StorePanelController>() : nullptr);
        Tick();
        return login;
    }
    bool Open(const char* name) const
    {
        const GameObject* const panel = Find(name);
        return panel != nullptr && !panel->GetComponent<UIPanel>()->IsClosed();
    }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& c : recorded->calls)
            if (c.rfind("event ", 0) == 0) events.push_back(c);
        return events;
    }

    engine::testing::TempDataDir data;
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
    std::unique_ptr<AnalyticsSink> previousSink;
};

using Lines = std::vector<std::string>;

// A remembered account closes the login screen on its first frame, shows the
// nickname and sends both events, without setting the analytics user.
TEST(StoreLogin, ARememberedAccountIsRestoredWithoutAPress)
{
    StoreFixture f;
    ASSERT_TRUE(LocalStoreSdk::CreateAccount("Ann").Ok());
    const Ref<StorePanelController> login = f.OpenLogin();
    EXPECT_FALSE(login) << "closed by its login step";
    EXPECT_EQ(f.Count("StoreLoginPanel"), 0);
    EXPECT_EQ(f.loginState->GetText(), "Ann");
    EXPECT_EQ(f.recorded->calls, (Lines{"event user_login", "event play_game"}));

    // Every game start asks again, and closes its own login screen as well.
    const Ref<StorePanelController> again = f.OpenLogin();
    EXPECT_FALSE(again);
    EXPECT_EQ(f.Events().size(), 4u);
}

// The login button opens the account panel; a nickname typed into it makes
// the account, which becomes the analytics user; the login screen closes in a
// following frame with the nickname shown exactly as typed.
TEST(StoreLogin, ALoginThroughTheAccountPanelMakesTheAccountAndShowsItsNickname)
{
    StoreFixture f;
    LogCapture log;
    const Ref<StorePanelController> login = f.OpenLogin();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_TRUE(f.Open("StoreLoginPanel"));

    f.Tap(login->LoginBtn->gameObject());
    ASSERT_TRUE(f.Open("LocalAccountPanel"));
    EXPECT_TRUE(log.Contains("OnClickLoginBtn"));
    auto* const entry = f.Find("LocalAccountPanel")->GetComponent<LocalAccountPanelController>();
    InputField* const input = entry->NicknameInput.Get();
    Button* const ok = entry->OkBtn.Get();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(input->IsFocused()) << "ready to type";
    EXPECT_FALSE(ok->IsInteractable()) << "no nickname yet";
    Input::InjectText("   ");
    f.Tick();
    EXPECT_FALSE(ok->IsInteractable()) << "spaces are no nickname";
    Input::InjectText(" <b>Bo</b>x");
    f.Tick();
    Input::InjectKey(KeyCode::Backspace, true);
    f.Tick();
    Input::InjectKey(KeyCode::Backspace, false);
    EXPECT_EQ(input->GetText(), "    <b>Bo</b>");
    EXPECT_TRUE(ok->IsInteractable());
    f.Tap(ok->gameObject());

    const std::optional<StoreUser> account = LocalStoreSdk::LoadAccount();
    ASSERT_TRUE(account.has_value()) << "saved before the answer";
    EXPECT_EQ(account->nickname, "<b>Bo</b>");
    EXPECT_EQ(account->objectId.size(), 24u);
    EXPECT_TRUE(log.Contains("login success:" + account->objectId));
    EXPECT_EQ(f.recorded->calls, (Lines{"user " + account->objectId})) << "the events wait for the next frame";
    f.Tick();
    EXPECT_FALSE(login) << "closed by its login step";
    EXPECT_EQ(f.recorded->calls, (Lines{"user " + account->objectId, "event user_login", "event play_game"}));
    EXPECT_EQ(f.loginState->GetText(), "<b>Bo</b>");
    EXPECT_FALSE(f.loginState->RichText()) << "shown literally";
    EXPECT_EQ(f.loginState->ShownText(), "<b>Bo</b>");
}

// Cancelling the account panel is the store's cancel: logged with its code and
// "登录取消"; the login screen stays for another try.
TEST(StoreLogin, ACancelledLoginIsLoggedAndLeavesTheScreenOpen)
{
    StoreFixture f;
    LogCapture log;
    const Ref<StorePanelController> login = f.OpenLogin();
    ASSERT_TRUE(login);
    f.Tap(login->LoginBtn->gameObject());
    ASSERT_TRUE(f.Open("LocalAccountPanel"));
    auto* const entry = f.Find("LocalAccountPanel")->GetComponent<LocalAccountPanelController>();
    f.Tap(entry->CancelBtn->gameObject());
    EXPECT_FALSE(f.Open("LocalAccountPanel"));
    EXPECT_TRUE(log.Contains("encounter exception:80002 message:login cancelled by the player"));
    EXPECT_TRUE(log.Contains("登录取消"));
    f.Tick(3);
    EXPECT_TRUE(f.Open("StoreLoginPanel"));
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_TRUE(f.recorded->calls.empty());
    EXPECT_FALSE(LocalStoreSdk::LoadAccount().has_value());
    login->OnClickLogOutBtn();
    EXPECT_TRUE(log.Contains("OnClickLogoutBtn"));

    // Another press opens the account panel again.
    f.Tap(login->LoginBtn->gameObject());
    EXPECT_TRUE(f.Open("LocalAccountPanel"));
}

// A failed login (a store error other than a cancel) logs its code and message
// only; the next, successful one sends each event once and closes the screen once.
TEST(StoreLogin, AFailedLoginThenASuccessfulOne)
{
    StoreFixture f;
    auto sdk = std::make_unique<ScriptedSdk>();
    ScriptedSdk* const store = sdk.get();
    store->logins.push_back(StoreError{5, "network down"});
    store->logins.push_back(StoreUser{"id-42", "Cy"});
    StoreSdk::Install(std::move(sdk));
    LogCapture log;
    const Ref<StorePanelController> login = f.OpenLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(store->inits, 1) << "initialised on the screen's first frame";

    f.Tap(login->LoginBtn->gameObject());
    EXPECT_TRUE(log.Contains("encounter exception:5 message:network down"));
    EXPECT_FALSE(log.Contains("登录取消"));
    f.Tick();
    EXPECT_TRUE(f.Open("StoreLoginPanel"));

    f.Tap(login->LoginBtn->gameObject());
    EXPECT_TRUE(log.Contains("login success:id-42"));
    f.Tick(3);
    EXPECT_FALSE(login);
    EXPECT_EQ(f.recorded->calls, (Lines{"user id-42", "event user_login", "event play_game"}));
    EXPECT_EQ(f.loginState->GetText(), "Cy");
}

// Two presses start two logins; the first to succeed closes the screen, and a
// result that comes after the screen is gone is dropped.
TEST(StoreLogin, ALateLoginResultIsDropped)
{
    StoreFixture f;
    auto sdk = std::make_unique<ScriptedSdk>();
    ScriptedSdk* const store = sdk.get();
    store->holdLogins = true;
    StoreSdk::Install(std::move(sdk));
    const Ref<StorePanelController> login = f.OpenLogin();
    ASSERT_TRUE(login);
    f.Tap(login->LoginBtn->gameObject());
    f.Tap(login->LoginBtn->gameObject());
    ASSERT_EQ(store->held.size(), 2u);

    store->held[0](StoreUser{"first", "One"});
    f.Tick(2);
    EXPECT_FALSE(login) << "closed and gone";
    store->held[1](StoreUser{"second", "Two"});
    f.Tick(2);
    EXPECT_EQ(f.loginState->GetText(), "One");
    EXPECT_EQ(f.Events(), (Lines{"event user_login", "event play_game"}));
}

// Logout clears the analytics user and logs "已登出"; the label keeps the
// nickname. A failing logout is logged as an error and leaves the user set.
TEST(StoreLogin, LogoutClearsTheUserAndAFailureLeavesIt)
{
    StoreFixture f;
    ASSERT_TRUE(LocalStoreSdk::CreateAccount("Dee").Ok());
    EXPECT_FALSE(f.OpenLogin()) << "restored";
    LogCapture log;
    f.recorded->calls.clear();
    StoreLogin::Logout();
    EXPECT_TRUE(log.Contains("已登出"));
    EXPECT_EQ(f.recorded->calls, (Lines{"clear"}));
    EXPECT_EQ(f.loginState->GetText(), "Dee");
    EXPECT_FALSE(LocalStoreSdk::LoadAccount().has_value()) << "the account file is gone";

    auto sdk = std::make_unique<ScriptedSdk>();
    sdk->logoutError = StoreError{7, "offline"};
    StoreSdk::Install(std::move(sdk));
    log.Clear();
    f.recorded->calls.clear();
    StoreLogin::Logout();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "offline"));
    EXPECT_FALSE(log.Contains("已登出"));
    EXPECT_TRUE(f.recorded->calls.empty());
}

TEST(StoreLogin, CheckLoginAndProfileAnswerFromTheAccount)
{
    StoreFixture f;
    LogCapture log;
    std::optional<bool> answer;
    StoreLogin::CheckLogin([&](StoreResult<bool> r) { answer = r.Ok() && r.Value(); });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(log.Contains("当前未登录"));
    bool profileFailed = false;
    StoreLogin::GetUserInfo([&](StoreResult<StoreProfile> r) { profileFailed = !r.Ok(); });
    EXPECT_TRUE(profileFailed) << "a failure is passed on";

    ASSERT_TRUE(LocalStoreSdk::CreateAccount("Eve").Ok());
    StoreLogin::CheckLogin([&](StoreResult<bool> r) { answer = r.Ok() && r.Value(); });
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(log.Contains("已登录"));
    std::string nickname;
    StoreLogin::GetUserInfo([&](StoreResult<StoreProfile> r) { nickname = r.Ok() ? r.Value().nickname : ""; });
    EXPECT_EQ(nickname, "Eve");
}

// A broken account file counts as logged out, and the next login replaces it.
TEST(StoreLogin, ABrokenAccountFileIsLoggedOut)
{
    StoreFixture f;
    ASSERT_TRUE(engine::SaveFile::Save("account", std::string("nobody"), LocalStoreSdk::kAccountFile));
    const Ref<StorePanelController> login = f.OpenLogin();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_TRUE(f.Open("StoreLoginPanel"));
}

// Every event is one JSON line in the data folder, with its properties as JSON
// and the analytics user once there is one.
TEST(AnalyticsFile, EveryEventAddsOneLine)
{
    engine::testing::TempDataDir data;
    AnalyticsFileSink sink;
    LogCapture log;
    sink.TrackEvent("#PassWave", R"({"#WaveIndex":"1"})");
    sink.SetUser("u1");
    sink.TrackEvent("user_login", "");
    sink.TrackEvent("odd", "not json");
    sink.ClearUser();
    sink.TrackEvent("play_game", "");
    std::ifstream in(data.Data() / AnalyticsFileSink::kFileName);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (Lines{R"({"event":"#PassWave","properties":{"#WaveIndex":"1"}})",
                            R"({"event":"user_login","user":"u1"})",
                            R"({"event":"odd","properties":"not json","user":"u1"})",
                            R"({"event":"play_game"})"}));
    EXPECT_TRUE(log.Contains(R"(Analytics: event #PassWave {"#WaveIndex":"1"})")) << "still logged";
}

} // namespace
} // namespace game::screentest
