/*
 * Runs the scene's named events through one remembered manager, which owns the table of listener
 * chains. Subscribing and triggering find that manager on demand through instance(), while
 * unsubscribing uses only one already remembered. Init may run repeatedly, since it makes a table
 * only when there is none.
 */
#include "game/Utils/EventManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"

namespace game {

REGISTER_COMPONENT(EventManager);

engine::Ref<EventManager>& EventManager::Remembered()
{
    static engine::Ref<EventManager> eventManager;
    return eventManager;
}

EventManager* EventManager::instance()
{
    engine::Ref<EventManager>& eventManager = Remembered();
    // A failed search stores null, so the next call searches and logs again.
    if (!eventManager) {
        EventManager* found = engine::FindObjectOfType<EventManager>();
        eventManager = found;
        if (found == nullptr) {
            engine::Log::Error("EventManager: there needs to be one active EventManager on an object in the scene");
        } else {
            found->Init();
        }
    }
    return eventManager.Get();
}

void EventManager::Init()
{
    if (eventDictionary == nullptr) {
        eventDictionary = std::make_unique<Table>();
    }
}

void EventManager::StartListening(std::string_view eventName, Listener listener)
{
    if (!listener) {
        engine::Log::Error("EventManager: refused an empty listener for event \"{}\"", eventName);
        return;
    }
    EventManager* manager = instance();
    if (manager == nullptr) {
        return;
    }
    manager->Init();
    Table& table = *manager->eventDictionary;
    auto it = table.find(eventName);
    if (it == table.end()) {
        it = table.emplace(std::string(eventName), Chain()).first;
    }
    it->second.push_back(std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const Listener& listener)
{
    // Bypasses instance() on purpose: unsubscribing with no manager left neither searches the
    // scene nor logs an error.
    EventManager* manager = Remembered().Get();
    if (manager == nullptr || manager->eventDictionary == nullptr) {
        return;
    }
    Table& table = *manager->eventDictionary;
    const auto it = table.find(eventName);
    if (it == table.end()) {
        return;
    }
    Chain& chain = it->second;
    for (auto entry = chain.rbegin(); entry != chain.rend(); ++entry) {
        if (*entry == listener) {
            // A reverse iterator's base() lies one past its element, hence the step. In a chain
            // [a, b, a], removing a matches index 2 and next(entry).base() points at index 2.
            chain.erase(std::next(entry).base());
            return;
        }
    }
}

void EventManager::TriggerEvent(std::string_view eventName)
{
    EventManager* manager = instance();
    if (manager == nullptr) {
        return;
    }
    manager->Init();
    const auto it = manager->eventDictionary->find(eventName);
    // A name whose listeners have all been removed is still a key, and is treated like an unknown
    // one.
    if (it == manager->eventDictionary->end() || it->second.empty()) {
        return;
    }
    // Listeners may subscribe or unsubscribe while they run, and may even end
    // the manager; the copy keeps this trigger to the chain as it began.
    const Chain snapshot = it->second;
    for (const Listener& listener : snapshot) {
        listener();
    }
}

} // namespace game
