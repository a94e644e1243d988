#pragma once

// Runs waiting routines for their owners (behaviour ids). The world resumes the due ones
// once a frame, after the each-frame steps and before the delayed calls.
//
// Rules the game relies on:
// - Start runs the first step inside the call.
// - A wait never ends in the frame it began: every wait (0 s, a condition already true,
//   NextFrame) is first looked at in the next frame's ResumeDue.
// - ResumeDue resumes due routines in the order they were started; routines started
//   during it are not resumed again in that pass.
// - Stopping is safe from anywhere, the routine being stopped included: a routine that
//   stops itself runs on to its next wait and ends there. A stopped routine's frame (its
//   locals and arguments) is destroyed as soon as it is not running.
// - An exception escaping a routine (or its wait condition) is logged as an error line
//   and ends that routine only.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TimeState;

class RoutineScheduler {
public:
    // Reads whichever TimeState is current at each call.
    RoutineScheduler() = default;
    // Reads this clock (the world's) instead.
    explicit RoutineScheduler(const TimeState& clock) : clock_(&clock) {}
    // Destroys every routine still running.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs its first step now. An empty routine is refused with
    // an error line (default handle). The handle of a routine that ended in its first step
    // reads as not running.
    RoutineHandle Start(Routine routine, uint64_t ownerId);
    void Stop(RoutineHandle handle);
    void StopAll(uint64_t ownerId);
    void StopEverything();
    void ResumeDue();
    bool Running(RoutineHandle handle) const;
    // Running routines, all owners.
    std::size_t Count() const { return live_; }

    // Lets error lines name an owner instead of printing its id (the world installs it).
    void SetOwnerDescriber(std::function<std::string(uint64_t)> describe) { describe_ = std::move(describe); }

private:
    struct Entry {
        uint64_t id = 0;
        uint64_t owner = 0;
        detail::RoutineCoroutine handle;  // null once ended
        bool executing = false;           // its step (or wait condition) is on the stack
        bool stopRequested = false;       // stopped while executing; ended when it returns
    };

    const TimeState& Clock() const;
    std::string Describe(uint64_t ownerId) const;
    void Step(std::size_t index);
    bool WaitOver(std::size_t index);
    void NoteWait(detail::RoutinePromise& root);
    void StopAt(std::size_t index);
    void Finish(std::size_t index);
    void Compact();
    std::size_t Find(uint64_t id) const;

    const TimeState* clock_ = nullptr;
    std::vector<Entry> entries_;  // in start order, so also in id order
    std::size_t live_ = 0;
    std::size_t ended_ = 0;       // entries ended but not yet removed
    uint64_t nextId_ = 1;
    int busy_ = 0;                // while > 0, entries are only marked, never removed
    bool resuming_ = false;
    std::function<std::string(uint64_t)> describe_;
};

} // namespace engine
