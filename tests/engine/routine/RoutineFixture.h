#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/TimeState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// One frame of the world as far as routines care: the clock moves, then the resume phase.
class RoutineFixture : public ::testing::Test {
protected:
    void Frame(float dt)
    {
        time.Advance(dt);
        scheduler.ResumeDue();
    }

    TimeState time;
    RoutineScheduler scheduler{time};
    std::vector<std::string> log;
};

// Counts destructions, to see that a routine's frame (locals, arguments) went away.
struct Counted {
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    Counted(const Counted& other) : destroyed_(other.destroyed_) {}
    Counted& operator=(const Counted&) = delete;
    ~Counted() { ++*destroyed_; }

    int* destroyed_ = nullptr;
};

} // namespace engine::testing
