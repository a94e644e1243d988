/*
 * Validates a tree asset's variables, and the node fields that refer to them, while the asset is
 * read from JSON. CheckVariables looks for duplicate names first, then walks the nodes from Root
 * with a VariableCheck. That walker looks up each shared field's variable through FindVariable and
 * reports a mismatch at the field's JSON pointer.
 */
#include "engine/bt/BehaviorTreeAsset.h"

namespace engine::bt {
namespace {

class VariableCheck final : public FieldWalker {
public:
    VariableCheck(const BehaviorTreeAsset& tree, ReadContext& context, std::string pointer)
        : tree_(tree), context_(context), pointer_(std::move(pointer))
    {
    }

    void OnShared(std::string_view name, SharedField& field) override
    {
        // A field holding a literal names no variable, so there is nothing to look up.
        if (!field.IsShared()) return;
        const std::string at = pointer_ + "/" + std::string(name);
        const Variable* const variable = tree_.FindVariable(field.VariableName());
        if (variable == nullptr) {
            context_.ErrorAt(at, "names the variable \"" + field.VariableName() + "\", which the tree does not declare");
        } else if (variable->KindName() != field.KindName()) {
            context_.ErrorAt(at, "names the variable \"" + field.VariableName() + "\", a " +
                                     std::string(variable->KindName()) + "; this field needs a " +
                                     std::string(field.KindName()));
        }
    }

    void OnChildren(std::string_view name, std::vector<std::shared_ptr<Node>>& children) override
    {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i]) continue;
            // Each child gets its own walker with a longer pointer, so an error names the exact
            // node. From "/Root", entry 1 of "children" becomes "/Root/children/1", and its field
            // DashLength is reported at "/Root/children/1/DashLength".
            VariableCheck inner(tree_, context_, pointer_ + "/" + std::string(name) + "/" + std::to_string(i));
            children[i]->Walk(inner);
        }
    }

private:
    const BehaviorTreeAsset& tree_;
    ReadContext& context_;
    std::string pointer_;
};

} // namespace

const Variable* BehaviorTreeAsset::FindVariable(std::string_view variableName) const
{
    // The first match in list order wins, and null entries are skipped. The returned pointer is
    // owned by the list, so it must not outlive that entry.
    for (const std::shared_ptr<Variable>& variable : Variables) {
        if (variable && variable->name == variableName) return variable.get();
    }
    return nullptr;
}

bool BehaviorTreeAsset::NoMissingVariable(const std::vector<std::shared_ptr<Variable>>& list)
{
    for (const std::shared_ptr<Variable>& variable : list) {
        if (!variable) return false;
    }
    return true;
}

void BehaviorTreeAsset::CheckVariables(ReadContext& context) const
{
    const std::string base = context.Pointer();
    for (std::size_t i = 0; i < Variables.size(); ++i) {
        if (!Variables[i]) continue;
        // Comparing only with earlier entries leaves the first holder of a name unreported, and
        // the break gives one error per repeat: three variables named A produce errors at 1 and 2.
        for (std::size_t j = 0; j < i; ++j) {
            if (Variables[j] && Variables[j]->name == Variables[i]->name) {
                context.ErrorAt(base + "/Variables/" + std::to_string(i) + "/name",
                                "a second variable named \"" + Variables[i]->name + "\"");
                break;
            }
        }
    }
    if (!Root) return;
    VariableCheck check(*this, context, base + "/Root");
    Root->Walk(check);
}

} // namespace engine::bt
