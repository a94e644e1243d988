#pragma once

// The main event bus, a component in the scene: an event name maps to a chain
// of parameterless listeners. Listeners are delegates and are removed by
// equality (same function bound to the same object). The scene must hold one
// active EventManager; its table starts empty with each scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EventManager : public engine::Behaviour {
    ENGINE_COMPONENT(EventManager)
public:
    using Listener = engine::Delegate<void()>;

    EventManager() = default;
    // A copy starts with no table of its own: listeners belong to one manager.
    EventManager(const EventManager& other) : engine::Behaviour(other) {}
    EventManager& operator=(const EventManager&) = delete;

    // The active manager of the loaded scenes (remembered once found); null,
    // with an error line, when the scene has none.
    static EventManager* instance();

    // Makes the table when there is none.
    void Init();

    // Appends the listener to the name's chain; an empty listener is refused.
    static void StartListening(std::string_view eventName, Listener listener);
    // Removes the most recently added equal listener; the name stays a key even
    // when its chain is empty. Does nothing once the manager is gone.
    static void StopListening(std::string_view eventName, const Listener& listener);
    // Calls the chain as it stood when the trigger began, in subscription
    // order. A listener's exception ends the trigger and reaches the caller.
    static void TriggerEvent(std::string_view eventName);

private:
    using Chain = std::vector<Listener>;
    using Table = std::map<std::string, Chain, std::less<>>;

    static engine::Ref<EventManager>& Remembered();

    std::unique_ptr<Table> eventDictionary;
};

} // namespace game
