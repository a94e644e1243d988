/*
 * Registers the variable kinds, stores a tree's variables by name and turns object paths into
 * objects. An object variable is filled in two steps: the JSON codec sets only its path, and
 * Resolve later finds the object under the owner it is given.
 */
#include "engine/bt/SharedVariable.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine::bt {

using FloatVariable = TypedVariable<float>;
using BoolVariable = TypedVariable<bool>;
using StringVariable = TypedVariable<std::string>;
using ObjectVariable = TypedVariable<SceneObject>;
using TemplateVariable = TypedVariable<TemplateRef>;
using MaterialVariable = TypedVariable<Material>;

// These names equal the VariableKind names that KindName returns; keep the two lists in step.
REGISTER_ASSET_KIND(Variable, FloatVariable, "Float");
REGISTER_ASSET_KIND(Variable, BoolVariable, "Bool");
REGISTER_ASSET_KIND(Variable, StringVariable, "String");
REGISTER_ASSET_KIND(Variable, ObjectVariable, "Object");
REGISTER_ASSET_KIND(Variable, TemplateVariable, "Template");
REGISTER_ASSET_KIND(Variable, MaterialVariable, "Material");

void SceneObject::Resolve(GameObject& owner)
{
    // Cleared first, so an empty or unknown path can't keep the object of an earlier call.
    object = nullptr;
    if (path.empty()) return;
    if (path == ".") {
        object = &owner;
        return;
    }
    if (Transform* const found = owner.transform().Find(path)) {
        object = &found->gameObject();
    } else {
        Log::Error("behaviour tree on \"{}\": no child \"{}\"", owner.name, path);
    }
}

Variable* Blackboard::Find(std::string_view name) const
{
    for (const std::shared_ptr<Variable>& variable : variables_) {
        if (variable->name == name) return variable.get();
    }
    return nullptr;
}

void Blackboard::Set(const Variable& variable)
{
    for (std::shared_ptr<Variable>& existing : variables_) {
        if (existing->name == variable.name) {
            // The clone takes the slot as a new object, possibly of another kind. Pointers from
            // Find and fields bound earlier don't follow it, so bind after the last Set.
            existing = variable.Clone();
            return;
        }
    }
    variables_.push_back(variable.Clone());
}

} // namespace engine::bt

namespace engine {

void JsonCodec<bt::SceneObject>::Read(const Json& json, bt::SceneObject& out, ReadContext& context)
{
    // Null and the empty path mean the same, and Write turns an empty path back into null.
    if (json.is_null()) {
        out.path.clear();
        return;
    }
    if (!json.is_string()) {
        context.Error(Expected("a path through the object's children (or null)", json));
        return;
    }
    out.path = json.get<std::string>();
}

Json JsonCodec<bt::SceneObject>::Write(const bt::SceneObject& value, WriteContext&)
{
    return value.path.empty() ? Json(nullptr) : Json(value.path);
}

} // namespace engine
