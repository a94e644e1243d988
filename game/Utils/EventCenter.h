#pragma once

// The typed event bus: each event key holds one chain of callbacks of a single
// kind (see CallBack.h). Every add, remove and broadcast checks the kind and
// throws std::runtime_error to its caller on a mismatch; a throwing call leaves
// the table as it was. The table lives for the whole run, across scene loads.

#include "game/Utils/CallBack.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class EventCenter {
public:
    EventCenter() = delete;

    template <class... A>
    static void AddListener(std::string_view eventType, CallBack<A...> callBack);

    // Removes the most recently added callback equal to callBack; when the
    // chain becomes empty its key goes too.
    template <class... A>
    static void RemoveListener(std::string_view eventType, const CallBack<A...>& callBack);

    // Calls the chain as it stood when the broadcast began, in the order added.
    // Spell the argument types when the values would deduce others:
    // Broadcast<float>("Key", 1.0).
    template <class... A>
    static void Broadcast(std::string_view eventType, A... args);

private:
    struct ChainBase {
        virtual ~ChainBase() = default;
        virtual bool Empty() const = 0;
        virtual std::string KindName() const = 0;
    };

    template <class... A>
    struct Chain final : ChainBase {
        std::vector<CallBack<A...>> callbacks;
        bool Empty() const override { return callbacks.empty(); }
        std::string KindName() const override { return CallBackKindName<A...>(); }
    };

    using Table = std::map<std::string, std::unique_ptr<ChainBase>, std::less<>>;
    static Table& TheTable();
    static ChainBase* Find(std::string_view eventType);
    static void Store(std::string_view eventType, std::unique_ptr<ChainBase> chain);
    static void Erase(std::string_view eventType);
    static void RefuseEmpty(std::string_view eventType, const std::string& kind);

    [[noreturn]] static void ThrowAddMismatch(std::string_view eventType, const std::string& held, const std::string& given);
    [[noreturn]] static void ThrowNoKey(std::string_view eventType);
    [[noreturn]] static void ThrowNoCallbacks(std::string_view eventType);
    [[noreturn]] static void ThrowRemoveMismatch(std::string_view eventType, const std::string& held, const std::string& given);
    [[noreturn]] static void ThrowBroadcastMismatch(std::string_view eventType);

    template <class... A>
    static Chain<A...>& OnListenerAdding(std::string_view eventType);
    template <class... A>
    static Chain<A...>& OnListenerRemoving(std::string_view eventType);
    static void OnListenerRemoved(std::string_view eventType);
};

template <class... A>
EventCenter::Chain<A...>& EventCenter::OnListenerAdding(std::string_view eventType)
{
    ChainBase* held = Find(eventType);
    if (held != nullptr) {
        if (auto* typed = dynamic_cast<Chain<A...>*>(held)) {
            return *typed;
        }
        if (!held->Empty()) {
            ThrowAddMismatch(eventType, held->KindName(), CallBackKindName<A...>());
        }
    }
    auto made = std::make_unique<Chain<A...>>();
    Chain<A...>& chain = *made;
    Store(eventType, std::move(made));
    return chain;
}

template <class... A>
EventCenter::Chain<A...>& EventCenter::OnListenerRemoving(std::string_view eventType)
{
    ChainBase* held = Find(eventType);
    if (held == nullptr) {
        ThrowNoKey(eventType);
    }
    if (held->Empty()) {
        ThrowNoCallbacks(eventType);
    }
    auto* typed = dynamic_cast<Chain<A...>*>(held);
    if (typed == nullptr) {
        ThrowRemoveMismatch(eventType, held->KindName(), CallBackKindName<A...>());
    }
    return *typed;
}

template <class... A>
void EventCenter::AddListener(std::string_view eventType, CallBack<A...> callBack)
{
    if (!callBack) {
        RefuseEmpty(eventType, CallBackKindName<A...>());
        return;
    }
    OnListenerAdding<A...>(eventType).callbacks.push_back(std::move(callBack));
}

template <class... A>
void EventCenter::RemoveListener(std::string_view eventType, const CallBack<A...>& callBack)
{
    auto& callbacks = OnListenerRemoving<A...>(eventType).callbacks;
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        if (*it == callBack) {
            callbacks.erase(std::next(it).base());
            break;
        }
    }
    OnListenerRemoved(eventType);
}

template <class... A>
void EventCenter::Broadcast(std::string_view eventType, A... args)
{
    ChainBase* held = Find(eventType);
    if (held == nullptr) {
        return;
    }
    auto* typed = dynamic_cast<Chain<A...>*>(held);
    if (typed == nullptr || typed->Empty()) {
        ThrowBroadcastMismatch(eventType);
    }
    // Listeners may add or remove others while they run; those changes count
    // from the next broadcast on.
    const std::vector<CallBack<A...>> snapshot = typed->callbacks;
    for (const CallBack<A...>& callBack : snapshot) {
        callBack(args...);
    }
}

} // namespace game
