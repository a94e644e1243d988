/*
 * Makes type names readable through the C++ ABI's demangler, with the raw name as fallback.
 */
#include "game/Utils/CallBack.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string CallBackTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, so the buffer needs free, not delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || demangled == nullptr) {
        return type.name();
    }
    return demangled.get();
}

} // namespace game
