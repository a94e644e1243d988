/*
 * Keeps started coroutines in one list, steps them and ends them. Start and ResumeDue both go
 * through Step, which resumes the innermost coroutine of a chain and then either ends the entry or
 * has NoteWait record the new wait, which WaitOver tests in later frames. Routine code, conditions
 * and destructors can call back in here, so entries are found again by index after such calls, and
 * busy_ holds off removal while they run. Finish destroys a frame but leaves an empty entry behind
 * for Compact to remove.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/time/TimeState.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

std::string ExceptionText(const std::exception_ptr& error)
{
    // An exception_ptr does not expose its object, so it is thrown again here to reach the
    // message.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

const TimeState& RoutineScheduler::Clock() const
{
    return clock_ != nullptr ? *clock_ : TimeState::Current();
}

std::string RoutineScheduler::Describe(uint64_t ownerId) const
{
    if (describe_) {
        return describe_(ownerId);
    }
    return fmt::format("object {}", ownerId);
}

RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t ownerId)
{
    // From here the entry owns the frame, and the emptied Routine parameter destroys nothing when
    // it goes out of scope.
    const detail::RoutineCoroutine handle = routine.Release();
    if (!handle) {
        Log::Error("Routine: {} started an empty routine; nothing runs", Describe(ownerId));
        return {};
    }
    // Compacts once more than half the entries are empty: 6 ended of 10 triggers it, 5 do not.
    // With busy_ above zero, a caller further up the stack may still hold an index, so nothing may
    // shift.
    if (busy_ == 0 && ended_ > entries_.size() / 2) {
        Compact();
    }
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, ownerId, handle, false, false});
    ++live_;
    Step(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::Step(std::size_t index)
{
    // Both handles are copied out because the step can grow entries_. The leaf is resumed, not the
    // root: when an inner routine finishes, its final awaiter carries on into the parent, so the
    // whole chain has ended only when the root is done.
    const detail::RoutineCoroutine root = entries_[index].handle;
    const detail::RoutineCoroutine leaf = root.promise().leaf;
    entries_[index].executing = true;
    ++busy_;
    leaf.resume();  // exceptions are caught by the promise
    --busy_;
    // Re-read: the step may have started routines, moving the entries.
    entries_[index].executing = false;
    if (root.done()) {
        if (root.promise().exception) {
            Log::Error("Routine of {} ended by an exception: {}", Describe(entries_[index].owner),
                       ExceptionText(root.promise().exception));
        }
        Finish(index);
    } else if (entries_[index].stopRequested) {
        Finish(index);
    } else {
        // The awaiter stored only the kind and the seconds; the clock is read here, after the step
        // has suspended.
        NoteWait(root.promise());
    }
}

void RoutineScheduler::NoteWait(detail::RoutinePromise& root)
{
    const TimeState& clock = Clock();
    detail::WaitRecord& wait = root.wait;
    wait.frame = clock.FrameCount();
    if (wait.kind == detail::WaitKind::ScaledSeconds || wait.kind == detail::WaitKind::RealtimeSeconds) {
        if (std::isnan(wait.seconds)) {
            Log::Error("Routine: wait of NaN seconds; resuming next frame");
            wait.kind = detail::WaitKind::NextFrame;
        } else if (wait.seconds <= 0.0) {
            // Zero and negative waits still cost a frame, because WaitOver refuses the frame noted
            // above.
            wait.kind = detail::WaitKind::NextFrame;
        } else {
            const double now =
                wait.kind == detail::WaitKind::ScaledSeconds ? clock.ScaledClock() : clock.UnscaledClock();
            // At clock 12.0 a wait of 0.5 gets the target 12.5. Scaled and realtime waits must be
            // tested against the same clock they were noted on.
            wait.target = now + wait.seconds;
        }
    }
}

bool RoutineScheduler::WaitOver(std::size_t index)
{
    detail::RoutinePromise& root = entries_[index].handle.promise();
    const detail::WaitRecord& wait = root.wait;
    const TimeState& clock = Clock();
    // A wait noted in frame 10 is first considered in frame 11, whatever its kind.
    if (clock.FrameCount() <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
    case detail::WaitKind::NextFrame:
        return true;
    case detail::WaitKind::ScaledSeconds:
        return clock.ScaledClock() + TimeState::kClockTolerance >= wait.target;
    case detail::WaitKind::RealtimeSeconds:
        return clock.UnscaledClock() + TimeState::kClockTolerance >= wait.target;
    case detail::WaitKind::Until:
        break;
    }
    if (!root.predicate) {
        Log::Error("Routine of {}: WaitUntil without a condition; resuming", Describe(entries_[index].owner));
        return true;
    }
    // The condition is user code: it may stop this very routine, so the routine counts as
    // running until it returns.
    entries_[index].executing = true;
    ++busy_;
    bool over = false;
    try {
        over = root.predicate();
    } catch (...) {
        // Both marks are undone before the exception goes on to ResumeDue, which logs it and ends
        // the routine; a leftover busy_ would block compaction for good.
        --busy_;
        entries_[index].executing = false;
        throw;
    }
    --busy_;
    entries_[index].executing = false;
    if (over) {
        // Releases whatever the condition captured, now that it will not be asked again.
        root.predicate = nullptr;
    }
    return over;
}

void RoutineScheduler::ResumeDue()
{
    // A nested pass could resume later routines ahead of their turn in the outer one.
    if (resuming_) {
        Log::Error("Routine: ResumeDue called from inside a routine; ignored");
        return;
    }
    resuming_ = true;
    ++busy_;
    // Only the routines there at the start of the pass; ones started meanwhile wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This reference is used only before WaitOver, whose condition may start routines and move
        // the entries.
        const Entry& entry = entries_[i];
        if (!entry.handle || entry.stopRequested || entry.executing) {
            continue;
        }
        bool over = false;
        // Starts as true so that an exception from WaitOver leaves it set.
        bool failed = true;
        try {
            over = WaitOver(i);
            failed = false;
        } catch (const std::exception& e) {
            Log::Error("Routine of {}: wait condition threw: {}", Describe(entries_[i].owner), e.what());
        } catch (...) {
            Log::Error("Routine of {}: wait condition threw an unknown exception", Describe(entries_[i].owner));
        }
        if (!entries_[i].handle) {
            continue;
        }
        if (failed || entries_[i].stopRequested) {
            Finish(i);  // the condition threw, or stopped its own routine
        } else if (over) {
            Step(i);
        }
    }
    --busy_;
    resuming_ = false;
    // busy_ can still be above zero here if the pass was called from a routine's first step under
    // Start.
    if (busy_ == 0) {
        Compact();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    const std::size_t index = Find(handle.id);
    if (index < entries_.size()) {
        StopAt(index);
    }
}

void RoutineScheduler::StopAll(uint64_t ownerId)
{
    // Re-reads the size: destroying a frame may start routines, which end here too.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == ownerId) {
            StopAt(i);
        }
    }
}

void RoutineScheduler::StopEverything()
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        StopAt(i);
    }
    if (busy_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAt(std::size_t index)
{
    Entry& entry = entries_[index];
    if (!entry.handle || entry.stopRequested) {
        return;
    }
    if (entry.executing) {
        // The frame is on the stack and cannot be destroyed yet, so Step or ResumeDue finishes it
        // later. live_ drops now, so Count and Running agree at once that it has stopped.
        entry.stopRequested = true;
        --live_;
        return;
    }
    Finish(index);
}

void RoutineScheduler::Finish(std::size_t index)
{
    Entry& entry = entries_[index];
    const detail::RoutineCoroutine handle = entry.handle;
    // Cleared before the frame is destroyed, so a destructor that stops this same routine finds it
    // already ended and does not destroy it twice.
    entry.handle = {};
    // A requested stop was already taken off live_ in StopAt.
    if (!entry.stopRequested) {
        --live_;
    }
    entry.stopRequested = false;
    ++ended_;
    // Destroying the frame runs the routine's destructors, which may call back in here.
    ++busy_;
    // Destroying the outermost frame also destroys inner routines held as temporaries in its
    // co_await. The entry reference must not be used after this, since destructors may start
    // routines and move the list.
    handle.destroy();
    --busy_;
}

void RoutineScheduler::Compact()
{
    if (ended_ == 0) {
        return;
    }
    // erase_if keeps the remaining order, which the binary search in Find depends on.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    ended_ = 0;
}

std::size_t RoutineScheduler::Find(uint64_t id) const
{
    // Ids are handed out in increasing order and appended, so the list is sorted. The default
    // handle's id 0 matches nothing, as ids begin at 1; a miss returns the list size.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
    if (at == entries_.end() || at->id != id) {
        return entries_.size();
    }
    return static_cast<std::size_t>(at - entries_.begin());
}

bool RoutineScheduler::Running(RoutineHandle handle) const
{
    const std::size_t index = Find(handle.id);
    return index < entries_.size() && entries_[index].handle && !entries_[index].stopRequested;
}

} // namespace engine
