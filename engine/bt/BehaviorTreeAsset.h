#pragma once

// A behaviour tree as the designer writes it: its shared variables and its
// root node. Objects run copies of it through the BehaviorTree component.
//
//     { "Variables": [ { "type": "Float", "name": "DashLength", "value": 8 } ],
//       "Root": { "type": "Sequence", "children": [
//           { "type": "LookAtPlayer", "time": 0.5 },
//           { "type": "Dash", "DashLength": { "var": "DashLength" }, "dashSpeed": 16 } ] } }
//
// Refused at load, naming file, field and reason: an unknown node type, a
// composite without children (or with a null one), a field naming a variable
// the tree does not declare or one of another kind, two variables of one name.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/bt/Node.h"

namespace engine::bt {

class BehaviorTreeAsset {
public:
    std::string name;
    std::vector<std::shared_ptr<Variable>> Variables;
    std::shared_ptr<Node> Root;

    // The variable of that name, or null.
    const Variable* FindVariable(std::string_view variableName) const;

    template <class V>
    void Fields(V& v)
    {
        v("Variables", Variables, Rule(&NoMissingVariable, "every entry must be a variable (no null)"));
        v("Root", Root, Required);
        if constexpr (std::is_same_v<V, JsonReader>) CheckVariables(v.Context());
    }

private:
    static bool NoMissingVariable(const std::vector<std::shared_ptr<Variable>>& list);
    // Reports duplicate names and every shared field whose variable is missing or of another kind.
    void CheckVariables(ReadContext& context) const;
};

} // namespace engine::bt
