#pragma once

// Base of every panel's controller, on the same object as its UIPanel. With
// PauseGame set, the game clock stands still from the panel's open step to its
// close step (through TimeManager; see there for why it is one flag, not a
// count). A pausing panel whose object goes away without being closed (removed
// directly, or with its scene) lets the clock run again, since the scale would
// otherwise outlive it.
//
// Overrides of OnOpenPanel and OnClosePanel call these base steps, normally
// first. A subclass that overrides OnDestroy calls the base's too.
//
// In data: { "type": "UIPanelController", "PauseGame": true }

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class UIPanel;

class UIPanelController : public Behaviour {
    ENGINE_COMPONENT(UIPanelController)
    UIPanelController() = default;
    // A copy holds no pause.
    UIPanelController(const UIPanelController& other);
    UIPanelController& operator=(const UIPanelController&) = delete;

    bool PauseGame = false;

    // Stops the game clock when PauseGame is set.
    virtual void OnOpenPanel();
    // Starts it again when PauseGame is set.
    virtual void OnClosePanel();

    // The UIPanel on this object (looked up each time), or null.
    UIPanel* _panel() const;
    // Opens or closes this controller's own screen.
    void OpenPanel();
    void ClosePanel();

    // Whether this panel stopped the clock and has not let it go yet.
    bool HoldsPause() const { return holdsPause_; }

    template <class V>
    void Fields(V& v)
    {
        v("PauseGame", PauseGame);
    }

protected:
    void OnDestroy() override;

private:
    bool holdsPause_ = false;
};

} // namespace game
