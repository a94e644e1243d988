#pragma once

// Component lookups by class or interface without a dynamic_cast per
// component. Whether a component converts to I, and where its I part sits,
// depends only on the component's own class; ComponentType::index names that
// class (ENGINE_COMPONENT gives every concrete class its own, and AddComponent
// insists on it). So the first component of each class asks dynamic_cast once
// and the answer (no, or yes at this byte offset) is kept in a table per I.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

struct CastRule {
    int8_t known = 0; // 0 not asked yet, 1 converts, -1 does not
    std::ptrdiff_t offset = 0;
};

template <class I>
struct CastTable {
    static inline std::vector<CastRule> rules;
};

// The component as an I, or null; exactly what dynamic_cast<I*> gives.
template <class I>
I* CastComponent(Component* c)
{
    if constexpr (std::is_convertible_v<Component*, I*>) {
        return c;
    } else {
        const uint32_t index = c->Type().index;
        std::vector<CastRule>& rules = CastTable<I>::rules;
        if (index < rules.size() && rules[index].known != 0) {
            const CastRule rule = rules[index];
            return rule.known > 0 ? reinterpret_cast<I*>(reinterpret_cast<char*>(c) + rule.offset) : nullptr;
        }
        I* const found = dynamic_cast<I*>(c);
        if (rules.size() <= index) {
            rules.resize(index + 1);
        }
        rules[index] = found != nullptr
                           ? CastRule {1, reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(c)}
                           : CastRule {-1, 0};
        return found;
    }
}

} // namespace engine::detail

namespace engine {

// The component as an I (a class or interface), or null: what dynamic_cast
// gives, learnt once per component class. For hot loops over components.
template <class I>
I* ComponentAs(Component* c)
{
    return detail::CastComponent<I>(c);
}

} // namespace engine
