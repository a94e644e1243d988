#pragma once

// The callback kinds of the typed event centre: callables that return nothing
// and take 0 to 5 arguments. A kind is the form together with its argument
// types, so CallBack<int> and CallBack<float> are different kinds.

#include "engine/core/Delegate.h"

#include <string>
#include <typeinfo>

namespace game {

template <class... A>
    requires(sizeof...(A) <= 5)
using CallBack = engine::Delegate<void(A...)>;

// Readable type name for messages ("int", "engine::Vector3").
std::string CallBackTypeName(const std::type_info& type);

// How a kind is written in the event centre's messages, e.g. "CallBack<bool,engine::Vector3>".
template <class... A>
std::string CallBackKindName()
{
    std::string name = "CallBack";
    if constexpr (sizeof...(A) > 0) {
        name += '<';
        bool first = true;
        ((name += (first ? "" : ","), name += CallBackTypeName(typeid(A)), first = false), ...);
        name += '>';
    }
    return name;
}

} // namespace game
