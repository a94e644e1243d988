#pragma once

// A state machine over an enum, owned by a behaviour. Each state may have three
// steps, registered once:
//
//     enum class LevelState { Null, Init, Spawning, LvEnd };
//     StateMachine<LevelState> fsm(*this);                    // starts in Null; nothing runs
//     fsm.Configure(LevelState::Init)
//         .OnEnter([this]() -> Routine { co_await WaitForSeconds{InitWait}; fsm.ChangeState(LevelState::Spawning); })
//         .OnUpdate([this] { ... })
//         .OnExit([this] { ... });
//     fsm.ChangeState(LevelState::Init);
//     void Update() override { fsm.Update(); }                 // the owner drives the update step
//
// ChangeState(next) takes effect at once, inside the call:
//   1. the current state's enter routine is stopped (if it is still running);
//   2. the current state's exit step runs;
//   3. LastState() becomes the old state and State() the new one;
//   4. the new state's enter routine starts on the owner; its first step runs
//      inside ChangeState (as every routine's does).
// Changing to the state the machine is already in goes through the same steps
// (the state is left and entered again).
//
// A change requested from inside the running enter routine is safe: that
// routine is stopped, runs on to its next wait (or its end) and ends there; no
// later step of it runs. Write the change as the routine's last statement
// (`fsm.ChangeState(x); co_return;`) so nothing runs after it. A change from
// inside the first step of an enter routine works the same way. A change
// requested from inside an exit step is refused with an error line.
//
// The enter routine belongs to the owner: it also ends when the owner's object
// is deactivated or destroyed, and when the machine itself is destroyed. The
// registered steps are kept alive for as long as a routine made from them runs,
// so re-registering a state or destroying the machine never pulls a running
// routine's captures from under it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

template <class TState>
    requires std::is_enum_v<TState>
class StateMachine {
public:
    using EnterStep = std::function<Routine()>;
    using Step = std::function<void()>;

    // The steps of one state; every setter returns the same object for chaining.
    class StateConfig {
    public:
        StateConfig& OnEnter(EnterStep enter)
        {
            enter_ = enter ? std::make_shared<const EnterStep>(std::move(enter)) : nullptr;
            return *this;
        }
        StateConfig& OnUpdate(Step update)
        {
            update_ = std::move(update);
            return *this;
        }
        StateConfig& OnExit(Step exit)
        {
            exit_ = std::move(exit);
            return *this;
        }

    private:
        friend class StateMachine;
        std::shared_ptr<const EnterStep> enter_;
        Step update_;
        Step exit_;
    };

    // Starts in `initial` without running any of its steps.
    explicit StateMachine(Behaviour& owner, TState initial = TState{})
        : owner_(&owner)
        , state_(initial)
        , last_(initial)
    {
    }
    ~StateMachine() { StopEnter(); }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    StateMachine(StateMachine&&) = delete;
    StateMachine& operator=(StateMachine&&) = delete;

    // The steps of `state`, made empty on first use. A state without steps is a
    // valid state: entering and leaving it does nothing.
    StateConfig& Configure(TState state) { return states_[state]; }

    // See the top of this file.
    void ChangeState(TState next)
    {
        if (exiting_) {
            Log::Error("StateMachine: change to state {} requested while leaving state {}; ignored",
                       static_cast<long long>(next), static_cast<long long>(state_));
            return;
        }
        StopEnter();
        if (const StateConfig* current = Find(state_); current != nullptr && current->exit_) {
            const Step exit = current->exit_; // the step may re-register its own state
            ExitScope scope(exiting_);
            exit();
        }
        last_ = state_;
        state_ = next;
        const uint64_t generation = ++generation_;

        const StateConfig* entered = Find(next);
        if (entered == nullptr || !entered->enter_) {
            return;
        }
        Behaviour* owner = owner_.Get();
        if (owner == nullptr) {
            Log::Error("StateMachine: the owner is gone; state {} entered without its enter routine",
                       static_cast<long long>(next));
            return;
        }
        const std::shared_ptr<const EnterStep> enter = entered->enter_;
        Routine routine = (*enter)();
        if (!routine) {
            Log::Error("StateMachine: the enter step of state {} made no routine", static_cast<long long>(next));
            return;
        }
        const RoutineHandle handle = owner->StartRoutine(Hold(enter, std::move(routine)));
        if (generation_ != generation) {
            // Its first step changed the state again: it ran on to its first wait and
            // must end there.
            owner->StopRoutine(handle);
            return;
        }
        enterHandle_ = handle;
    }

    // Runs the current state's update step; the owner calls it once a frame.
    void Update()
    {
        if (const StateConfig* current = Find(state_); current != nullptr && current->update_) {
            const Step update = current->update_;
            update();
        }
    }

    TState State() const { return state_; }
    // The state before the last change (the initial state before any change).
    TState LastState() const { return last_; }
    // The current state's enter routine (the default handle when it has none).
    RoutineHandle EnterRoutine() const { return enterHandle_; }

private:
    struct ExitScope {
        explicit ExitScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~ExitScope() { flag_ = false; }
        ExitScope(const ExitScope&) = delete;
        ExitScope& operator=(const ExitScope&) = delete;
        bool& flag_;
    };

    // The routine the owner runs: keeps the registered step (and what its lambda
    // captured) alive while the routine made from it runs.
    static Routine Hold(std::shared_ptr<const EnterStep> keepAlive, Routine enter)
    {
        co_await enter;
    }

    const StateConfig* Find(TState state) const
    {
        const auto it = states_.find(state);
        return it == states_.end() ? nullptr : &it->second;
    }

    void StopEnter()
    {
        const RoutineHandle handle = std::exchange(enterHandle_, RoutineHandle{});
        if (!handle) {
            return;
        }
        if (Behaviour* owner = owner_.Get()) {
            owner->StopRoutine(handle);
        }
    }

    Ref<Behaviour> owner_;
    std::map<TState, StateConfig> states_;
    TState state_;
    TState last_;
    RoutineHandle enterHandle_;
    uint64_t generation_ = 0;
    bool exiting_ = false;
};

} // namespace engine
