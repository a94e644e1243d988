/*
 * Turns an exception caught by Guarded into one error line, worded by whether the object is null,
 * a component or something else.
 */
#include "engine/core/Guard.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine::detail {

void ReportException(const Object* object, std::string_view what, std::string_view reason)
{
    if (object == nullptr) {
        Log::Error("Exception in {}: {}", what, reason);
        return;
    }
    // A component is reported by type and owner, as in: Exception in Door.Awake of "Gate". One
    // without a game object shows "(detached)" instead of an owner name.
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        const std::string_view objectName =
            component->HasGameObject() ? std::string_view(component->gameObject().name) : std::string_view("(detached)");
        Log::Error("Exception in {}.{} of \"{}\": {}", component->TypeName(), what, objectName, reason);
        return;
    }
    Log::Error("Exception in {} of \"{}\": {}", what, object->name, reason);
}

} // namespace engine::detail
