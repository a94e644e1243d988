/*
 * Connects a behaviour to its world: enabling, routines and delayed calls. Routines and calls are
 * filed under the behaviour's instance id, which is also how they are stopped, cancelled or
 * queried together. Starting one goes through LiveWorld, which logs an error when there is no live
 * world, whereas stopping, cancelling and querying quietly do nothing or answer false. Methods
 * must be registered with AddInvokable before they can be invoked by name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/DelayedCalls.h"

namespace engine {

namespace {

// The world a behaviour's routines and delayed calls run in; null (with an
// error line) for a template or a detached copy.
World* LiveWorld(const Behaviour& b, const char* what)
{
    // HasGameObject is tested first because the later tests, and the name in the error line, go
    // through gameObject().
    if (!b.HasGameObject() || b.gameObject().IsPrototype() || b.gameObject().GetWorld() == nullptr) {
        Log::Error("{}: \"{}\" is not a scene object", what, b.HasGameObject() ? b.gameObject().name : b.name);
        return nullptr;
    }
    return b.gameObject().GetWorld();
}

} // namespace

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_)
{
    // A member pointer works on any instance, so it is copied. A bare callback may have captured
    // the original object, so it is left out and the copy has to register its own.
    for (const Invokable& inv : other.invokables_) {
        if (inv.method != nullptr) {
            invokables_.push_back(Invokable{inv.name, inv.method, {}});
        }
    }
}

// Leaves the enabled flag and the registered methods of the target as they were.
Behaviour& Behaviour::operator=(const Behaviour& other)
{
    Component::operator=(other);
    return *this;
}

void Behaviour::SetEnabled(bool value)
{
    if (enabled_ == value) {
        return;
    }
    // Stored before the checks below, so a behaviour that is detached, not yet awake or on an
    // inactive object still keeps the new setting. The world is told only when the change takes
    // effect now.
    enabled_ = value;
    if (!HasGameObject()) {
        return;
    }
    GameObject& go = gameObject();
    if (go.IsPrototype() || go.GetWorld() == nullptr || !life_.awoken || !go.ActiveInHierarchy()) {
        return;
    }
    if (value) {
        go.GetWorld()->EnableBehaviour(*this);
    } else {
        go.GetWorld()->DisableBehaviour(*this);
    }
}

void Behaviour::SetUpdateResting(bool resting)
{
    // Repeated calls with the same value stop here and never reach the world.
    if (life_.updateResting == resting) {
        return;
    }
    life_.updateResting = resting;
    // Not in a step list yet: it joins one resting or not when it starts.
    if (life_.stepIndex[World::kUpdateList] >= 0 && HasGameObject() && gameObject().GetWorld() != nullptr) {
        gameObject().GetWorld()->SetUpdateResting(*this, resting);
    }
}

bool Behaviour::IsActiveAndEnabled() const
{
    return enabled_ && HasGameObject() && gameObject().ActiveInHierarchy() && !gameObject().IsPrototype();
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    World* world = LiveWorld(*this, "StartRoutine");
    if (world == nullptr) {
        return {};
    }
    // Invoke has no such check: a delayed call may be scheduled on an inactive object, but a
    // routine may not be started on one.
    if (!gameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: \"{}\" is inactive", gameObject().name);
        return {};
    }
    // Marked before the routine is handed over, as both forms of Invoke do before scheduling.
    life_.ownsCalls = true;
    return world->Routines().Start(std::move(routine), GetInstanceID());
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    if (HasGameObject() && gameObject().GetWorld() != nullptr) {
        gameObject().GetWorld()->Routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines()
{
    if (HasGameObject() && gameObject().GetWorld() != nullptr) {
        gameObject().GetWorld()->Routines().StopAll(GetInstanceID());
    }
}

void Behaviour::AddInvokable(std::string methodName, void (Behaviour::*method)(), std::function<void()> call)
{
    // Names stay unique. Method and callback are replaced together, because a leftover method
    // pointer would take precedence over the new callback.
    for (Invokable& inv : invokables_) {
        if (inv.name == methodName) {
            inv.method = method;
            inv.call = std::move(call);
            return;
        }
    }
    invokables_.push_back(Invokable{std::move(methodName), method, std::move(call)});
}

bool Behaviour::CallRegistered(std::string_view methodName)
{
    for (const Invokable& inv : invokables_) {
        if (inv.name != methodName) {
            continue;
        }
        // A copy: the call may register or replace methods.
        if (inv.method != nullptr) {
            (this->*inv.method)();
        } else if (std::function<void()> call = inv.call) {
            call();
        }
        // Returns without touching inv again, since the call may have grown the list and moved its
        // entries. The result says that the name was found, even if its callback was empty.
        return true;
    }
    return false;
}

void Behaviour::Invoke(const std::string& methodName, float delay)
{
    World* world = LiveWorld(*this, "Invoke");
    if (world == nullptr) {
        return;
    }
    // The name is looked up now, not when the delay ends, so registering another method under it
    // later doesn't alter a call already scheduled.
    for (const Invokable& inv : invokables_) {
        if (inv.name != methodName) {
            continue;
        }
        std::function<void()> call;
        if (inv.method != nullptr) {
            // Delayed calls end with the behaviour, so `this` outlives the call.
            call = [this, method = inv.method] { (this->*method)(); };
        } else {
            call = inv.call;
        }
        life_.ownsCalls = true;
        // The name goes along so that CancelInvoke and IsInvoking can pick out this call by it.
        world->Delayed().Schedule(GetInstanceID(), std::move(call), delay, methodName);
        return;
    }
    Log::Error("Invoke: \"{}\" ({}) has no method \"{}\" registered", gameObject().name, TypeName(), methodName);
}

void Behaviour::Invoke(std::function<void()> call, float delay)
{
    World* world = LiveWorld(*this, "Invoke");
    if (world == nullptr) {
        return;
    }
    life_.ownsCalls = true;
    // Scheduled without a method name; CancelInvoke without arguments covers it through the
    // instance id.
    world->Delayed().Schedule(GetInstanceID(), std::move(call), delay);
}

void Behaviour::CancelInvoke()
{
    if (HasGameObject() && gameObject().GetWorld() != nullptr) {
        gameObject().GetWorld()->Delayed().CancelAll(GetInstanceID());
    }
}

void Behaviour::CancelInvoke(std::string_view methodName)
{
    if (HasGameObject() && gameObject().GetWorld() != nullptr) {
        gameObject().GetWorld()->Delayed().Cancel(GetInstanceID(), methodName);
    }
}

bool Behaviour::IsInvoking() const
{
    // The tests run left to right, so a behaviour without an object or a world answers false
    // before the world is used.
    return HasGameObject() && gameObject().GetWorld() != nullptr && gameObject().GetWorld()->Delayed().IsInvoking(GetInstanceID());
}

bool Behaviour::IsInvoking(std::string_view methodName) const
{
    return HasGameObject() && gameObject().GetWorld() != nullptr &&
           gameObject().GetWorld()->Delayed().IsInvoking(GetInstanceID(), methodName);
}

} // namespace engine
