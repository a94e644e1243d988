/*
 * Answers a component's questions through its owning object; transform() requires one, whereas the
 * other two also work on an unattached copy.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(std::string_view t) const { return gameObject_ != nullptr && gameObject_->CompareTag(t); }

bool Component::IsDestroyRequested() const
{
    return destroyRequested_ || (gameObject_ != nullptr && gameObject_->IsDestroyRequested());
}

} // namespace engine
