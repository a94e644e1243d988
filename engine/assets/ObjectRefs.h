#pragma once

// References from a component to objects of its own template or scene, written
// as the object's path in the tree:
//     "Muzzle": "Gun/Muzzle"     in a template: from the template's root ("." is the root)
//     "Label": "Canvas/Wave"     in a scene: the first name is a root object of the scene
// A Ref<GameObject> gets the object, a Ref<Transform> its transform, any other
// Ref<T> the object's first component that is a T. They are resolved once the
// whole tree exists, so an object may name one built after it; Instantiate
// then points them at the copy.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectScope {
public:
    virtual ~ObjectScope() = default;

    // The object at `path`, or null (with `why` saying what is wrong with the path).
    virtual GameObject* Find(std::string_view path, std::string& why) const = 0;
    // The path that Find would resolve to `object`; empty when it is outside the scope.
    virtual std::string PathOf(const GameObject& object) const = 0;

    void Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }
    // Runs every deferred fixup once (call when the tree is complete).
    void RunDeferred();

private:
    std::vector<std::function<void()>> deferred_;
};

// Paths from a template's root.
class TemplateScope : public ObjectScope {
public:
    explicit TemplateScope(GameObject* root) : root_(root) {}
    GameObject* Find(std::string_view path, std::string& why) const override;
    std::string PathOf(const GameObject& object) const override;

private:
    GameObject* root_ = nullptr;
};

// Paths whose first name is one of the root objects (the children of `holder`).
class SceneScope : public ObjectScope {
public:
    explicit SceneScope(GameObject* holder) : holder_(holder) {}
    GameObject* Find(std::string_view path, std::string& why) const override;
    std::string PathOf(const GameObject& object) const override;

private:
    GameObject* holder_ = nullptr;
};

template <class T>
struct JsonCodec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& out, ReadContext& context)
    {
        if (json.is_null()) {
            out = Ref<T>();
            return;
        }
        if (!json.is_string()) {
            context.Error(Expected("the path of an object (\"Gun/Muzzle\") or null", json));
            return;
        }
        ObjectScope* scope = context.Objects();
        if (scope == nullptr) {
            context.Error("object references can only be used in templates and scenes");
            return;
        }
        scope->Defer([&out, &context, scope, path = json.template get<std::string>(), pointer = context.Pointer()] {
            std::string why;
            GameObject* object = scope->Find(path, why);
            if (object == nullptr) {
                context.ErrorAt(pointer, why);
                return;
            }
            if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
                out = Ref<T>(object);
            } else {
                T* found = object->template GetComponent<std::remove_const_t<T>>();
                if (found == nullptr) {
                    context.ErrorAt(pointer, "\"" + path + "\" has no " + ReadableTypeName<T>());
                    return;
                }
                out = Ref<T>(found);
            }
        });
    }

    static Json Write(const Ref<T>& value, WriteContext& context)
    {
        const T* target = value.Get();
        if (target == nullptr || context.Objects() == nullptr) return Json(nullptr);
        const GameObject* object = nullptr;
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) object = target;
        else if constexpr (std::is_base_of_v<Component, std::remove_const_t<T>>) object = &target->gameObject();
        else if (const auto* component = dynamic_cast<const Component*>(target)) object = &component->gameObject();
        if (object == nullptr) return Json(nullptr);
        const std::string path = context.Objects()->PathOf(*object);
        return path.empty() ? Json(nullptr) : Json(path);
    }
};

} // namespace engine
