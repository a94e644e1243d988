/*
 * Checks EventCenter's static table of listeners, kept under string keys: which callbacks a
 * broadcast reaches, in what order, and what a wrong call throws or logs. A test adds CallBack
 * objects under a key, broadcasts, and compares a local journal of strings with the calls it
 * expects. The table outlives a test, so tests work under their own keys and take out what they
 * added before their locals go away. Failed calls are compared by the full text of the thrown
 * message.
 */
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventNames.h"

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

// Records what reached it, so tests can see order and arguments.
struct Listener {
    // Several listeners share one journal, so a single vector shows the order across them. It must
    // be set before a callback runs, since the methods use it without a null test.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void OnNothing() { journal->push_back(tag); }
    void OnInt(int v) { journal->push_back(tag + ":" + std::to_string(v)); }
    void OnFloat(float v) { journal->push_back(tag + ":f" + std::to_string(v)); }
    // Writes only x, with the six decimals of std::to_string: tag "a", true and x = 1 give
    // "a:on:1.000000".
    void OnDrag(bool dragging, engine::Vector3 drag) { journal->push_back(tag + (dragging ? ":on:" : ":off:") + std::to_string(drag.x)); }
};

// The message each failing call carries; empty when the call did not throw.
template <class F>
std::string ThrownMessage(F&& call)
{
    try {
        // Only std::runtime_error and its subclasses become text; another exception type passes on
        // to the test framework and fails the test there.
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// Removes whatever a test left under a key, so the run-long table stays clean.
template <class... A>
void Drain(std::string_view key, const CallBack<A...>& cb, int times)
{
    // The removal that takes the last listener also drops the key, and one more would throw, so
    // times must not exceed the copies still held. A callback left behind would keep pointers to
    // the finished test's locals.
    for (int i = 0; i < times; ++i) {
        EventCenter::RemoveListener<A...>(key, cb);
    }
}

TEST(EventCenter, RemovingTheLastListenerRemovesTheKey)
{
    std::vector<std::string> journal;
    Listener stage{&journal, "stage"};
    const std::string key(EventNames::SceneTransition);

    EventCenter::AddListener(key, CallBack<int>(&stage, &Listener::OnInt));
    EventCenter::Broadcast(key, 2);
    // A newly built callback matches the added one because both name the same object and method,
    // so callers need not keep the original.
    EventCenter::RemoveListener(key, CallBack<int>(&stage, &Listener::OnInt));
    EventCenter::Broadcast(key, 3) ; // no key any more: nothing happens

    EXPECT_EQ(journal, (std::vector<std::string>{"stage:2"}));
    EXPECT_EQ(ThrownMessage([&] { EventCenter::RemoveListener(key, CallBack<int>(&stage, &Listener::OnInt)); }),
              "移除监听错误：没有事件码SceneTransition");
}

TEST(EventCenter, MismatchesThrowTheirMessagesAndChangeNothing)
{
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    const std::string key = "EventCenterTest.Mismatch";
    const CallBack<int> held(&a, &Listener::OnInt);
    EventCenter::AddListener(key, held);

    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The cases run in order against one key that holds a single CallBack<int>. An unknown key is
    // an error for a removal but not for a broadcast, hence the empty message in the last case.
    const Case cases[] = {
        {"add of another kind",
         [&] { EventCenter::AddListener(key, CallBack<float>(&a, &Listener::OnFloat)); },
         "尝试为事件EventCenterTest.Mismatch添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为CallBack<float>"},
        {"add without arguments",
         [&] { EventCenter::AddListener(key, CallBack<>(&a, &Listener::OnNothing)); },
         "尝试为事件EventCenterTest.Mismatch添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为CallBack"},
        {"remove of another kind",
         [&] { EventCenter::RemoveListener(key, CallBack<bool, engine::Vector3>(&a, &Listener::OnDrag)); },
         "移除监听错误：尝试为事件EventCenterTest.Mismatch移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为CallBack<bool,engine::Vector3>"},
        {"remove under an unknown key",
         [&] { EventCenter::RemoveListener("EventCenterTest.Never", held); },
         "移除监听错误：没有事件码EventCenterTest.Never"},
        {"broadcast of another kind",
         [&] { EventCenter::Broadcast<float>(key, 1.5f); },
         "广播事件错误：事件EventCenterTest.Mismatch对应委托具有不同的类型"},
        {"broadcast without arguments", [&] { EventCenter::Broadcast(key); },
         "广播事件错误：事件EventCenterTest.Mismatch对应委托具有不同的类型"},
        {"broadcast on a key never added", [&] { EventCenter::Broadcast<float>("EventCenterTest.Never", 1.0f); }, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThrownMessage(c.call), c.message) << c.what;
    }

    // The int chain is untouched: one listener, still reachable.
    EventCenter::Broadcast(key, 7);
    // Exactly one "a:7" means that no failed add left a second listener, no failed removal took
    // the first, and no failed broadcast reached it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7"}));
    Drain(key, held, 1);
    EXPECT_EQ(ThrownMessage([&] { EventCenter::Broadcast(key, 1); }), "");
}

TEST(EventCenter, RemoveTakesTheMostRecentEqualAndKeepsOrder)
{
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    const std::string key = "EventCenterTest.Order";
    // Kept in a variable because a lambda is matched by identity: the removal further down
    // succeeds with this callback, while a newly written lambda matches nothing.
    const CallBack<bool, engine::Vector3> lambda(
        [&journal](bool, engine::Vector3 v) { journal.push_back("lambda:" + std::to_string(v.y)); });

    EventCenter::AddListener(key, CallBack<bool, engine::Vector3>(&a, &Listener::OnDrag));
    EventCenter::AddListener(key, CallBack<bool, engine::Vector3>(&b, &Listener::OnDrag));
    EventCenter::AddListener(key, CallBack<bool, engine::Vector3>(&a, &Listener::OnDrag));
    EventCenter::AddListener(key, lambda);

    // Absent listeners change nothing: another object, another lambda of the same body.
    Listener c{&journal, "c"};
    EventCenter::RemoveListener(key, CallBack<bool, engine::Vector3>(&c, &Listener::OnDrag));
    EventCenter::RemoveListener(key, CallBack<bool, engine::Vector3>([](bool, engine::Vector3) {}));
    // The method listeners record x and the lambda records y, so the values 1 and 2 show that both
    // fields arrive.
    EventCenter::Broadcast(key, true, engine::Vector3{1, 2, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:on:1.000000", "b:on:1.000000", "a:on:1.000000", "lambda:2.000000"}));

    journal.clear();
    // The chain is a, b, a, lambda. Taking the later a leaves a, b, lambda; taking the first would
    // leave b, a, lambda, and the next broadcast would show the difference.
    EventCenter::RemoveListener(key, CallBack<bool, engine::Vector3>(&a, &Listener::OnDrag));
    EventCenter::RemoveListener(key, lambda);
    EventCenter::Broadcast(key, false, engine::Vector3{3, 0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:off:3.000000", "b:off:3.000000"}));

    // One a and one b are left of the four listeners, so one removal each empties the key.
    Drain(key, CallBack<bool, engine::Vector3>(&a, &Listener::OnDrag), 1);
    Drain(key, CallBack<bool, engine::Vector3>(&b, &Listener::OnDrag), 1);
}

TEST(EventCenter, BroadcastCallsTheChainAsItStoodWhenItBegan)
{
    std::vector<std::string> journal;
    Listener late{&journal, "late"};
    const std::string key = "EventCenterTest.Snapshot";
    // Declared before it is filled, so that the lambda can capture it by reference and hand it to
    // RemoveListener as the callback to take out.
    CallBack<> self;
    const CallBack<> lateCb(&late, &Listener::OnNothing);
    // The first listener removes itself and adds another while the broadcast runs.
    self = CallBack<>([&] {
        journal.push_back("self");
        EventCenter::RemoveListener(key, self);
        EventCenter::AddListener(key, lateCb);
    });
    const CallBack<> second([&] { journal.push_back("second"); });
    EventCenter::AddListener(key, self);
    EventCenter::AddListener(key, second);

    // During this call the chain turns from self, second into second, late. The running broadcast
    // still calls second and not late; the change shows from the next broadcast on.
    EventCenter::Broadcast(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "second"}));
    journal.clear();
    EventCenter::Broadcast(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "late"}));

    Drain(key, second, 1);
    Drain(key, lateCb, 1);
}

TEST(EventCenter, ListenerExceptionReachesTheBroadcasterAndEndsTheBroadcast)
{
    std::vector<std::string> journal;
    const std::string key = "EventCenterTest.Throw";
    // A logic_error is not a runtime_error, so it cannot be mistaken for one of EventCenter's own
    // errors.
    const CallBack<int> thrower([](int) { throw std::logic_error("listener failed"); });
    const CallBack<int> after([&journal](int) { journal.push_back("after"); });
    EventCenter::AddListener(key, thrower);
    EventCenter::AddListener(key, after);

    EXPECT_THROW(EventCenter::Broadcast(key, 1), std::logic_error);
    EXPECT_TRUE(journal.empty());

    Drain(key, thrower, 1);
    Drain(key, after, 1);
}

TEST(EventCenter, EmptyCallbackIsRefusedWithAnErrorLine)
{
    engine::LogCapture log;
    const std::string key = "EventCenterTest.Empty";
    // The capture is already in place here, because the refusal shows as a log line and not as an
    // exception.
    EventCenter::AddListener(key, CallBack<int>());

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EventCenterTest.Empty"));
    EXPECT_EQ(ThrownMessage([&] { EventCenter::RemoveListener(key, CallBack<int>()); }),
              "移除监听错误：没有事件码EventCenterTest.Empty")
        << "a refused add leaves no key behind";
}

} // namespace
} // namespace game
