#pragma once

// Shared variables: values a tree's tasks read by name, set per tree in its
// file and per object in the component that runs it. A task field that may be
// shared is a Shared<T>; in the tree file it holds either a literal or the
// name of a variable:
//
//     "DashLength": 8                        a literal
//     "DashLength": { "var": "DashLength" }  the tree's variable of that name
//
// The variable kinds, and the literal each holds under "value":
//   Float     a number                 Bool      true / false
//   String    a string                 Object    a path through the running
//   Template  a template file                    object's children ("Gun/Muzzle")
//   Material  a material record ({ "Color": [r, g, b, a], ... })
//
// A field naming a variable the tree does not declare, or one of another
// kind, is refused when the tree file loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/MathCodecs.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine::bt {

class Node;

// An object of the running tree's own hierarchy, named by its path from the
// tree's object; "" names none, "." the object itself.
struct SceneObject {
    std::string path;
    Ref<GameObject> object;

    GameObject* Get() const { return object.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Looks the path up under `owner`; an unknown path leaves it empty, with an error line.
    void Resolve(GameObject& owner);
};

template <class T>
struct VariableKind;
template <> struct VariableKind<float> { static constexpr std::string_view Name = "Float"; };
template <> struct VariableKind<bool> { static constexpr std::string_view Name = "Bool"; };
template <> struct VariableKind<std::string> { static constexpr std::string_view Name = "String"; };
template <> struct VariableKind<SceneObject> { static constexpr std::string_view Name = "Object"; };
template <> struct VariableKind<TemplateRef> { static constexpr std::string_view Name = "Template"; };
template <> struct VariableKind<Material> { static constexpr std::string_view Name = "Material"; };

class Variable {
public:
    virtual ~Variable() = default;
    virtual std::shared_ptr<Variable> Clone() const = 0;
    virtual std::string_view KindName() const = 0;
    // Object variables find their object under the tree's object.
    virtual void Resolve(GameObject& owner) {}

    std::string name;
};

template <class T>
class TypedVariable final : public Variable {
public:
    T value{};

    std::shared_ptr<Variable> Clone() const override { return std::make_shared<TypedVariable>(*this); }
    std::string_view KindName() const override { return VariableKind<T>::Name; }
    void Resolve(GameObject& owner) override
    {
        if constexpr (std::is_same_v<T, SceneObject>) value.Resolve(owner);
    }

    template <class V>
    void Fields(V& v)
    {
        v("name", name, Required, Rule([](const std::string& s) { return !s.empty(); }, "must not be empty"));
        v("value", value);
    }
};

// The variables of one running tree.
class Blackboard {
public:
    // Null when absent.
    Variable* Find(std::string_view name) const;
    // Adds a copy, or replaces the value of the variable of that name.
    void Set(const Variable& variable);
    template <class T>
    TypedVariable<T>* Get(std::string_view name) const
    {
        return dynamic_cast<TypedVariable<T>*>(Find(name));
    }
    const std::vector<std::shared_ptr<Variable>>& All() const { return variables_; }

private:
    std::vector<std::shared_ptr<Variable>> variables_;
};

// A task field that holds a literal or names a variable (see the top of the file).
class SharedField {
public:
    virtual ~SharedField() = default;

    const std::string& VariableName() const { return var_; }
    bool IsShared() const { return !var_.empty(); }
    void SetVariableName(std::string name) { var_ = std::move(name); }

    virtual std::string_view KindName() const = 0;
    // Points the field at `variable`; false when it is of another kind.
    virtual bool Bind(Variable& variable) = 0;
    // Object literals find their object under the tree's object.
    virtual void ResolveLiteral(GameObject& owner) {}

protected:
    SharedField() = default;
    SharedField(const SharedField& other) : var_(other.var_) {}
    SharedField& operator=(const SharedField& other)
    {
        var_ = other.var_;
        return *this;
    }

private:
    std::string var_;
};

template <class T>
class Shared final : public SharedField {
public:
    Shared() = default;
    Shared(T literal) : literal_(std::move(literal)) {} // NOLINT(google-explicit-constructor)
    // A copy (another tree instance) keeps the literal and the name, not the binding.
    Shared(const Shared& other) : SharedField(other), literal_(other.literal_) {}
    Shared& operator=(const Shared& other)
    {
        SharedField::operator=(other);
        literal_ = other.literal_;
        bound_ = nullptr;
        return *this;
    }

    const T& Value() const { return bound_ != nullptr ? bound_->value : literal_; }
    T& Value() { return bound_ != nullptr ? bound_->value : literal_; }
    void SetValue(T value) { Value() = std::move(value); }
    bool IsBound() const { return bound_ != nullptr; }

    const T& Literal() const { return literal_; }
    T& Literal() { return literal_; }

    std::string_view KindName() const override { return VariableKind<T>::Name; }
    bool Bind(Variable& variable) override
    {
        auto* const typed = dynamic_cast<TypedVariable<T>*>(&variable);
        if (typed == nullptr) return false;
        bound_ = typed;
        return true;
    }
    void ResolveLiteral(GameObject& owner) override
    {
        if constexpr (std::is_same_v<T, SceneObject>) literal_.Resolve(owner);
    }

private:
    T literal_{};
    TypedVariable<T>* bound_ = nullptr;
};

// Walks a node's Fields: its shared fields and its children. The same walk
// checks a tree file's variables at load and binds a tree instance to its blackboard.
class FieldWalker {
public:
    static constexpr bool IsLoading = false;

    virtual ~FieldWalker() = default;
    virtual void OnShared(std::string_view name, SharedField& field) = 0;
    virtual void OnChildren(std::string_view name, std::vector<std::shared_ptr<Node>>& children) = 0;

    template <class F, class... Options>
    FieldWalker& operator()(std::string_view name, F& field, const Options&...)
    {
        if constexpr (std::is_base_of_v<SharedField, F>) OnShared(name, field);
        else if constexpr (std::is_same_v<F, std::vector<std::shared_ptr<Node>>>) OnChildren(name, field);
        return *this;
    }
    // Load-time rules mean nothing here.
    template <class... A>
    void Check(A&&...)
    {
    }
};

template <class N>
void WalkFields(N& node, FieldWalker& walker)
{
    node.Fields(walker);
}

} // namespace engine::bt

namespace engine {

template <>
struct JsonCodec<bt::SceneObject> {
    static void Read(const Json& json, bt::SceneObject& out, ReadContext& context);
    static Json Write(const bt::SceneObject& value, WriteContext& context);
};

template <class T>
struct JsonCodec<bt::Shared<T>> {
    static void Read(const Json& json, bt::Shared<T>& out, ReadContext& context)
    {
        if (json.is_object() && json.contains("var")) {
            const Json& name = json["var"];
            if (json.size() != 1) {
                context.Error("a variable reference holds only \"var\"");
                return;
            }
            ReadContext::Scope scope(context, "var");
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                context.Error(Expected("the name of a variable", name));
                return;
            }
            out.SetVariableName(name.get<std::string>());
            return;
        }
        out.SetVariableName({});
        JsonCodec<T>::Read(json, out.Literal(), context);
    }

    static Json Write(const bt::Shared<T>& value, WriteContext& context)
    {
        if (value.IsShared()) return Json{{"var", value.VariableName()}};
        return JsonCodec<T>::Write(value.Literal(), context);
    }
};

} // namespace engine
