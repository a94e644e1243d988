#pragma once

// Calls scheduled on the scaled game clock for an owner (a behaviour's id), optionally
// under a name so they can be asked about and cancelled by name. The world runs the
// due ones once a frame, after the waiting routines.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TimeState;

class DelayedCalls {
public:
    // Reads whichever TimeState is current at each call.
    DelayedCalls() = default;
    // Reads this clock (the world's) instead.
    explicit DelayedCalls(const TimeState& clock) : clock_(&clock) {}
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // Runs `call` once the scaled clock has moved on by `delay` seconds (a delay <= 0 is
    // due at the next RunDue). Refuses an empty call or a non-finite delay with an error
    // line and returns false.
    bool Schedule(uint64_t ownerId, std::function<void()> call, float delay, std::string name = {});
    void CancelAll(uint64_t ownerId);
    void Cancel(uint64_t ownerId, std::string_view name);
    // Pending calls of the owner (any name / that name).
    bool IsInvoking(uint64_t ownerId) const;
    bool IsInvoking(uint64_t ownerId, std::string_view name) const;
    // Runs every call due by now, earliest due first, ties in scheduling order. Calls
    // scheduled while it runs wait for the next RunDue; calls cancelled while it runs do
    // not run. An exception escaping a call is logged and the rest still run.
    void RunDue();
    // Pending calls, all owners.
    std::size_t Count() const;
    void Clear();

    // Lets error lines name an owner instead of printing its id (the world installs it).
    void SetOwnerDescriber(std::function<std::string(uint64_t)> describe) { describe_ = std::move(describe); }

private:
    struct Call {
        double due = 0.0;
        uint64_t sequence = 0;
        uint64_t owner = 0;
        std::string name;
        std::function<void()> call;
        bool cancelled = false;
    };

    double Now() const;
    std::string Describe(uint64_t ownerId) const;

    const TimeState* clock_ = nullptr;
    std::vector<Call> pending_;  // sorted by (due, sequence)
    std::vector<Call> running_;  // the batch RunDue is working through
    std::size_t runningNext_ = 0;
    uint64_t nextSequence_ = 1;
    bool inRun_ = false;
    std::function<std::string(uint64_t)> describe_;
};

} // namespace engine
