#pragma once

// Runs one lifecycle call, routine step or callback so that an exception
// becomes an error line naming the object, and the frame goes on.

#include <exception>
#include <string_view>

namespace engine {

class Object;

namespace detail {

// Error line: Exception in <Type>.<what> of "<object name>": <reason>
void ReportException(const Object* object, std::string_view what, std::string_view reason);

template <class F>
bool Guarded(const Object* object, std::string_view what, F&& call)
{
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ReportException(object, what, e.what());
    } catch (...) {
        ReportException(object, what, "unknown exception");
    }
    return false;
}

} // namespace detail
} // namespace engine
