/*
 * Keeps future calls in a list sorted by due time and runs those that the scaled clock has
 * reached. Schedule() inserts into pending_; RunDue() moves the due front of that list into
 * running_ and walks it with runningNext_. Cancelling, counting and asking look at pending_ and at
 * the part of running_ from runningNext_ on, so a call already started no longer counts. Entries
 * in pending_ are erased outright, while those in running_ are only marked, which keeps RunDue()'s
 * position valid.
 */
#include "engine/time/DelayedCalls.h"

#include "engine/log/Log.h"
#include "engine/time/TimeState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace engine {

double DelayedCalls::Now() const
{
    return (clock_ != nullptr ? *clock_ : TimeState::Current()).ScaledClock();
}

std::string DelayedCalls::Describe(uint64_t ownerId) const
{
    if (describe_) {
        return describe_(ownerId);
    }
    return fmt::format("object {}", ownerId);
}

bool DelayedCalls::Schedule(uint64_t ownerId, std::function<void()> call, float delay, std::string name)
{
    if (!call) {
        Log::Error("Invoke: empty call \"{}\" for {} refused", name, Describe(ownerId));
        return false;
    }
    if (!std::isfinite(delay)) {
        Log::Error("Invoke: delay {} for \"{}\" of {} refused (must be finite)", delay, name, Describe(ownerId));
        return false;
    }
    Call entry;
    // At clock 10.0 a delay of 0.5 is due at 10.5, and a delay of -3 is raised to 0 and due at
    // 10.0.
    entry.due = Now() + static_cast<double>(std::max(delay, 0.0f));
    entry.sequence = nextSequence_++;
    entry.owner = ownerId;
    entry.name = std::move(name);
    entry.call = std::move(call);
    // Finds the first entry that sorts after this one. The new sequence is the highest so far, so
    // the call lands behind those with the same due time.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), entry, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    pending_.insert(at, std::move(entry));
    return true;
}

void DelayedCalls::CancelAll(uint64_t ownerId)
{
    std::erase_if(pending_, [ownerId](const Call& c) { return c.owner == ownerId; });
    // The batch being run is only marked: RunDue is walking it.
    for (std::size_t i = runningNext_; i < running_.size(); ++i) {
        if (running_[i].owner == ownerId) {
            running_[i].cancelled = true;
        }
    }
}

void DelayedCalls::Cancel(uint64_t ownerId, std::string_view name)
{
    // Names need not be unique, so this drops every pending call of the owner under that name.
    std::erase_if(pending_, [&](const Call& c) { return c.owner == ownerId && c.name == name; });
    for (std::size_t i = runningNext_; i < running_.size(); ++i) {
        if (running_[i].owner == ownerId && running_[i].name == name) {
            running_[i].cancelled = true;
        }
    }
}

bool DelayedCalls::IsInvoking(uint64_t ownerId) const
{
    const auto mine = [ownerId](const Call& c) { return !c.cancelled && c.owner == ownerId; };
    return std::any_of(pending_.begin(), pending_.end(), mine) ||
           std::any_of(running_.begin() + static_cast<std::ptrdiff_t>(runningNext_), running_.end(), mine);
}

bool DelayedCalls::IsInvoking(uint64_t ownerId, std::string_view name) const
{
    const auto mine = [&](const Call& c) { return !c.cancelled && c.owner == ownerId && c.name == name; };
    return std::any_of(pending_.begin(), pending_.end(), mine) ||
           std::any_of(running_.begin() + static_cast<std::ptrdiff_t>(runningNext_), running_.end(), mine);
}

std::size_t DelayedCalls::Count() const
{
    std::size_t count = pending_.size();
    // With 2 calls pending and a batch of 3 whose first is running and whose second is cancelled,
    // the result is 2 + 1 = 3.
    for (std::size_t i = runningNext_; i < running_.size(); ++i) {
        count += running_[i].cancelled ? 0 : 1;
    }
    return count;
}

void DelayedCalls::Clear()
{
    pending_.clear();
    for (std::size_t i = runningNext_; i < running_.size(); ++i) {
        running_[i].cancelled = true;
    }
}

void DelayedCalls::RunDue()
{
    // A nested run would clear running_ while the outer loop is still walking it.
    if (inRun_) {
        Log::Error("Invoke: delayed calls asked to run from inside a delayed call; ignored");
        return;
    }
    // The due calls move to a batch of their own before any runs, so a call that schedules
    // more (even with no delay) cannot make this loop run forever, and inserting into the
    // pending list while walking the batch is harmless.
    const double now = Now() + TimeState::kClockTolerance;
    // The list is sorted by due time, so everything before the first later entry is due. The clock
    // is read once, so time passing during the batch adds no calls to it.
    const auto firstLater =
        std::find_if(pending_.begin(), pending_.end(), [now](const Call& c) { return c.due > now; });
    if (firstLater == pending_.begin()) {
        return;
    }
    running_.clear();
    running_.insert(running_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    pending_.erase(pending_.begin(), firstLater);

    inRun_ = true;
    for (runningNext_ = 0; runningNext_ < running_.size();) {
        Call& entry = running_[runningNext_];
        ++runningNext_;  // from here on it no longer counts as pending
        // An earlier call in the same batch may have cancelled this one.
        if (entry.cancelled) {
            continue;
        }
        // Moved out: the call may cancel or clear, which touches the batch.
        const std::function<void()> call = std::move(entry.call);
        const uint64_t owner = entry.owner;
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error("Invoke: delayed call \"{}\" of {} threw: {}", running_[runningNext_ - 1].name,
                       Describe(owner), e.what());
        } catch (...) {
            Log::Error("Invoke: delayed call \"{}\" of {} threw an unknown exception",
                       running_[runningNext_ - 1].name, Describe(owner));
        }
    }
    running_.clear();
    // Must go back to 0 with the emptied batch: IsInvoking() adds it to running_.begin(), which
    // would otherwise pass the end.
    runningNext_ = 0;
    inRun_ = false;
}

} // namespace engine
