/*
 * Keeps the single table behind the typed event bus and does the lookups, replacements, removals
 * and error reports that need no argument types. The header's templates call in here with a key
 * and see the result as a ChainBase, which they cast back to the typed chain. An add goes through
 * Find and, where needed, Store; a remove ends in OnListenerRemoved.
 */
#include "game/Utils/EventCenter.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace game {
// Built on first use, so listeners added during static initialisation find it.
EventCenter::Table& EventCenter::TheTable()
{
    static Table table;
    return table;
}

// The pointer is borrowed from the table and dies when the key is erased or its chain replaced.
EventCenter::ChainBase* EventCenter::Find(std::string_view eventType)
{
    Table& table = TheTable();
    const auto it = table.find(eventType);
    return it == table.end() ? nullptr : it->second.get();
}

void EventCenter::Store(std::string_view eventType, std::unique_ptr<ChainBase> chain)
{
    Table& table = TheTable();
    const auto it = table.find(eventType);
    if (it == table.end()) {
        table.emplace(std::string(eventType), std::move(chain));
    } else {
        // Destroys the chain held before. The adding template gets here only when that chain is
        // empty and of another kind, so no callback is lost.
        it->second = std::move(chain);
    }
}

void EventCenter::Erase(std::string_view eventType)
{
    Table& table = TheTable();
    const auto it = table.find(eventType);
    if (it != table.end()) {
        table.erase(it);
    }
}

// Runs after a removal. Broadcast ignores a missing key but throws on an empty chain, so dropping
// the key keeps later broadcasts quiet.
void EventCenter::OnListenerRemoved(std::string_view eventType)
{
    const ChainBase* chain = Find(eventType);
    if (chain != nullptr && chain->Empty()) {
        Erase(eventType);
    }
}

void EventCenter::RefuseEmpty(std::string_view eventType, const std::string& kind)
{
    engine::Log::Error("EventCenter: refused an empty {} listener for event \"{}\"", kind, eventType);
}

void EventCenter::ThrowAddMismatch(std::string_view eventType, const std::string& held, const std::string& given)
{
    throw std::runtime_error(fmt::format(
        "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", eventType, held, given));
}

void EventCenter::ThrowNoKey(std::string_view eventType)
{
    throw std::runtime_error(fmt::format("移除监听错误：没有事件码{0}", eventType));
}

void EventCenter::ThrowNoCallbacks(std::string_view eventType)
{
    throw std::runtime_error(fmt::format("移除监听错误：事件{0}没有对应的委托", eventType));
}

void EventCenter::ThrowRemoveMismatch(std::string_view eventType, const std::string& held, const std::string& given)
{
    throw std::runtime_error(fmt::format(
        "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}", eventType, held, given));
}

void EventCenter::ThrowBroadcastMismatch(std::string_view eventType)
{
    throw std::runtime_error(fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", eventType));
}

} // namespace game
