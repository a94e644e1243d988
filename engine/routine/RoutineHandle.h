#pragma once

#include <cstdint>

namespace engine {

// Names a routine the scheduler runs. Ids are never reused, so a handle to a routine
// that has ended simply reads as not running. The default handle names nothing.
struct RoutineHandle {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
