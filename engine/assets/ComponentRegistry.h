#pragma once

// Components that templates and scenes may name. In the component's .cpp file:
//
//     REGISTER_COMPONENT(SpriteRenderer);              // named "SpriteRenderer" in data
//     REGISTER_COMPONENT_AS(game::Foo, "FooAlias");    // another name
//
// A template then says { "type": "SpriteRenderer", ...its Fields } in its
// "components" list; a Behaviour also takes "enabled". A component without
// Fields takes no other keys.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/ObjectRefs.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

struct ComponentKind {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    // Adds a default-made component to a prototype object.
    Component* (*add)(GameObject& object) = nullptr;
    void (*read)(Component& component, JsonReader& reader) = nullptr;
    void (*write)(const Component& component, JsonWriter& writer) = nullptr;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(std::string_view name)
    {
        static_assert(std::is_base_of_v<Component, T>, "REGISTER_COMPONENT needs a component class");
        static_assert(std::is_default_constructible_v<T>, "a component made from data needs a default constructor");
        ComponentKind kind;
        kind.name = std::string(name);
        kind.type = typeid(T);
        kind.isBehaviour = std::is_base_of_v<Behaviour, T>;
        kind.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        kind.read = [](Component& component, JsonReader& reader) {
            if constexpr (HasFields<T>) static_cast<T&>(component).Fields(reader);
        };
        kind.write = [](const Component& component, JsonWriter& writer) {
            if constexpr (HasFields<T>) const_cast<T&>(static_cast<const T&>(component)).Fields(writer);
        };
        return Add(std::move(kind));
    }

    static const ComponentKind* Find(std::string_view name);
    static const ComponentKind* Find(std::type_index type);
    // "Rigidbody, SpriteRenderer, ..." for messages, in name order.
    static std::string NameList();

private:
    static bool Add(ComponentKind kind);
};

namespace detail {
// "game::SpriteRenderer" -> "SpriteRenderer".
std::string_view UnqualifiedName(std::string_view name);
} // namespace detail

} // namespace engine

// At namespace scope in a .cpp file.
#define REGISTER_COMPONENT(T)                                                                   \
    static const bool ENGINE_ASSETS_CAT(engineComponent_, __COUNTER__) [[maybe_unused]] =      \
        ::engine::ComponentRegistry::Register<T>(::engine::detail::UnqualifiedName(#T))
#define REGISTER_COMPONENT_AS(T, Name)                                                          \
    static const bool ENGINE_ASSETS_CAT(engineComponent_, __COUNTER__) [[maybe_unused]] =      \
        ::engine::ComponentRegistry::Register<T>(Name)
