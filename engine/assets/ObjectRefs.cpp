#include "engine/assets/ObjectRefs.h"

namespace engine {
namespace {

// Names from `from` (exclusive) down to `object`, or empty when `object` is not below it.
std::string PathBelow(const GameObject& from, const GameObject& object)
{
    std::string path;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        if (&t->gameObject() == &from) return path;
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return {};
}

} // namespace

void ObjectScope::RunDeferred()
{
    // A fixup never adds more, but take them out first so a second call does nothing.
    std::vector<std::function<void()>> fixups = std::move(deferred_);
    deferred_.clear();
    for (const auto& fixup : fixups) fixup();
}

GameObject* TemplateScope::Find(std::string_view path, std::string& why) const
{
    if (path == ".") return root_;
    if (path.empty()) {
        why = "empty object path (\".\" is the template's root)";
        return nullptr;
    }
    if (Transform* found = root_->transform().Find(path)) return &found->gameObject();
    why = "no object \"" + std::string(path) + "\" in this template";
    return nullptr;
}

std::string TemplateScope::PathOf(const GameObject& object) const
{
    if (&object == root_) return ".";
    return PathBelow(*root_, object);
}

GameObject* SceneScope::Find(std::string_view path, std::string& why) const
{
    if (path.empty()) {
        why = "empty object path";
        return nullptr;
    }
    if (Transform* found = holder_->transform().Find(path)) return &found->gameObject();
    why = "no object \"" + std::string(path) + "\" in this scene";
    return nullptr;
}

std::string SceneScope::PathOf(const GameObject& object) const { return PathBelow(*holder_, object); }

} // namespace engine
