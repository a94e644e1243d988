#pragma once

// A component with a life: the world calls the steps a class overrides, in the
// frame order documented in World.h. Every call is guarded: an exception is
// logged as an error line naming the object and the frame goes on.
//
// Creation:      Awake, then OnEnable (inside AddComponent / Instantiate, or at
//                the first activation of an object made inactive).
// First frame:   Start, in step 3 of the frame after the behaviour was first
//                enabled; then FixedUpdate / Update / LateUpdate each frame
//                while the object is active and the behaviour enabled.
// End:           OnDisable, then OnDestroy, when the destruction takes effect.
//
// Routines and delayed calls belong to the behaviour: they end when its object
// is deactivated or destroyed (disabling just the behaviour does not end them).
// Start them through the behaviour (StartRoutine, Invoke), not through the
// world's scheduler with the behaviour's id: the world only looks for those
// of behaviours that started some.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class GameObject;

class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    bool Enabled() const { return enabled_; }
    // Enabling an awake behaviour on an active object calls OnEnable, disabling
    // it calls OnDisable; a behaviour never enabled before gets its Start in
    // the next frame's first-frame step.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step inside the call. Refused (error line,
    // empty handle) while the object is inactive or a prototype.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls on the scaled clock. The by-name form calls a method the
    // class registered with RegisterInvoke; an unknown name is an error line.
    void Invoke(const std::string& methodName, float delay);
    void Invoke(std::function<void()> call, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    // A member registration survives copies (a clone calls its own method);
    // a callable registration is not copied to clones, so register callables
    // capturing `this` from Awake.
    template <class T>
    void RegisterInvoke(std::string methodName, void (T::*method)())
    {
        static_assert(std::is_base_of_v<Behaviour, T>);
        AddInvokable(std::move(methodName), static_cast<void (Behaviour::*)()>(method), {});
    }
    void RegisterInvoke(std::string methodName, std::function<void()> call)
    {
        AddInvokable(std::move(methodName), nullptr, std::move(call));
    }
    // Calls the registered method of that name now; false when there is none.
    bool CallRegistered(std::string_view methodName);

    // Lifecycle steps. Override the ones the class needs; the world never calls
    // a step the class does not override.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Physics calls, each carrying the other collider's object.
    virtual void OnTriggerEnter(GameObject& other) {}
    virtual void OnTriggerStay(GameObject& other) {}
    virtual void OnTriggerExit(GameObject& other) {}
    virtual void OnCollisionEnter(GameObject& other) {}

    // Run-time state, for the engine and tests.
    bool HasAwoken() const { return life_.awoken; }
    bool HasStarted() const { return life_.started; }
    bool UpdateResting() const { return life_.updateResting; }

protected:
    Behaviour() { kind_ = Kind::Behaviour; }
    // A behaviour whose Update has nothing to do for a while (most bullets'
    // parts, most frames) can rest: the frame step then passes it without a
    // call or a visit to its memory. It keeps its place in the frame order and
    // is called again from the first step after it stops resting, which may
    // be later in the same step. Resting lasts until the behaviour ends it;
    // a copy starts awake.
    void SetUpdateResting(bool resting);
    Behaviour(const Behaviour& other);
    Behaviour& operator=(const Behaviour& other);

private:
    friend class World;
    friend class GameObject;

    struct Invokable {
        std::string name;
        void (Behaviour::*method)() = nullptr;
        std::function<void()> call;
    };

    // Never copied: a copy starts its own life.
    struct Life {
        bool awoken = false;
        bool enableCalled = false; // OnEnable ran and OnDisable has not since
        bool started = false;
        // Set once it has started a routine or scheduled a delayed call, so
        // that ending a behaviour without any (most bullets) skips the search.
        bool ownsCalls = false;
        bool updateResting = false;
        int32_t startQueueIndex = -1;
        int32_t stepIndex[3] = {-1, -1, -1}; // fixed, update, late lists
    };

    void AddInvokable(std::string name, void (Behaviour::*method)(), std::function<void()> call);

    bool enabled_ = true;
    // The object's ActiveInHierarchy, kept here by the object (see
    // GameObject::SetActiveInHierarchy) so that the frame step decides
    // whether to call a behaviour without reading its object.
    bool objectActive_ = false;
    Life life_;
    std::vector<Invokable> invokables_;
};

} // namespace engine

#include "engine/core/GameObject.h"
