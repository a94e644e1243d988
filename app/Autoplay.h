#pragma once
// The scripted player of `game --headless --autoplay`: it plays the level from the
// start screen to its outcome so that a whole run can be checked unattended.
//
// What it does, as a player would, with one finger (synthetic pointer presses fed to the
// input layer, which the UI routes like the mouse's; injected at the start of the frame's
// input step, so each lands in the frame it was decided in):
// - on a first launch it ticks the consent screen's box and presses its continue button;
// - once the game has started, it taps the start screen's button where the screen shows
//   it (without a start screen it raises "EnterLevel" itself);
// - while the level runs it holds the finger down on the joystick panel's area and slides
//   it, every frame, toward the heading that steers the player round a steady loop of
//   the arena; when the joystick is taken away (the stage wipe) it lifts the finger and
//   puts it down again on the new one;
// - on the upgrade screen it buys every upgrade its gold pays for (a tap on each card's
//   upgrade button while it is on), then closes the screen;
// - it closes any panel that holds the wave loop, tapping its close button where it has
//   one (lifting the finger off the joystick first): a panel that pauses the game, and
//   any panel with a close button, as soon as it shows (the upgrade screen's raises
//   "FinishEquipWeapon"); when an elite wave waits with the field clear and
//   nothing on screen to close, it finishes equipping itself ("FinishEquipWeapon"), as
//   that close button would;
// - once no enemy is on the field, it walks to the pickups still there, nearest first,
//   then goes back to its loop: stars never fly to the player, and a player running
//   round the loop faster than pulled pickups close in would keep them a step behind
//   (the wait after an elite wave waits for all of them).
//
// What it prints (through `print`, one line each):
//     wave 3: killed 14, health 87, gold 120      at each "FinishWave", and for the
//                                                 wave being fought when the player dies
//     Win after 215.33 s of game time             or "OnLose after ..." as the last line
//
// A system rather than a component, so it survives the scene and sees every frame; add it
// to the world before the standard systems so that its input step runs before the input
// layer starts the frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {
class CharacterHealth;
class JoyPanel;
class LevelController;
} // namespace game

namespace app {

// Exit code of an autoplay run that reached neither outcome in its time.
inline constexpr int kExitAutoplayStuck = 4;
// Game seconds an autoplay run may take before it gives up.
inline constexpr float kAutoplayMaxSeconds = 900.0f;

// The loop the player is steered round: an ellipse about the arena's centre.
struct AutoplayLoop {
    float radiusX = 7.0f;
    float radiusY = 11.0f;
    float leadDegrees = 25.0f; // how far ahead on the loop the player heads
};

class Autoplay final : public engine::WorldSystem {
public:
    using Printer = std::function<void(const std::string& line)>;

    using Loop = AutoplayLoop;

    explicit Autoplay(Printer print = {}, Loop loop = Loop());

    // The outcome line has been printed; the run can stop.
    bool Finished() const { return finished_; }
    // Says where the run stood when it was stopped before its outcome (the caller
    // stops the run): "Stopped in wave 3 after ..." when asked to, "Stuck in ..." when
    // it ran out of its own time.
    void GiveUp(bool stuck);

    // The heading (unit vector) that brings a player at `position` onto the loop and
    // round it counterclockwise.
    engine::Vector2 Heading(engine::Vector2 position) const;

    void Input() override;
    void LateFrame() override;
    void EndFrame() override;

private:
    enum class Outcome { None, Win, Lose };

    void Subscribe();
    void PressStart();
    void OnEnterNextWave();
    void OnFinishWave();
    void OnWin();
    void OnLose();

    // An elite wave has started and the player has not finished equipping since.
    bool EliteHold() const;
    // True when it tapped something this frame (one tap a frame).
    bool CloseHoldingPanels();
    // Taps the button in the middle of where it shows; false (and nothing done) when
    // something else would take that touch.
    bool Tap(const engine::Button& button);
    bool Tap(const engine::GameObject& target);
    // On a consent screen: ticks its toggle, then presses continue; true while one shows.
    bool AcceptConsent();
    // The finger on the joystick: put down, slid toward the heading, or lifted.
    void Steer();
    // The unit heading toward the nearest pickup on a field without enemies; false when
    // there is none to fetch.
    bool HeadingToPickup(engine::Vector2 position, engine::Vector2& heading) const;
    void LiftFinger();
    void FinishEquippingWhenNothingIsLeft();
    void CountKills();
    void PrintWaveLine(int wave);
    void PrintOutcome(const char* outcome);

    Printer print_;
    Loop loop_;
    int64_t frames_ = 0;
    bool subscribed_ = false;
    bool enteredLevel_ = false;
    Outcome outcome_ = Outcome::None;
    bool finished_ = false;
    engine::Ref<game::LevelController> level_;

    // The finger: whether it is down, where, and on which joystick panel.
    bool fingerDown_ = false;
    engine::Vector2 fingerAt_;
    engine::Vector2 stickCentre_;
    engine::Ref<engine::GameObject> heldJoystick_;
    // The button tapped last, and in which frame: a tap is not repeated in the next frame.
    uint64_t lastTapped_ = 0;
    int64_t lastTapFrame_ = -1;

    // Enemies on the field, by object id, until they die or go.
    std::map<uint64_t, engine::Ref<game::CharacterHealth>> enemies_;
    int killsThisWave_ = 0;
    int lastHealth_ = 0;
    // Game time since an elite wave has been waiting for equipping with nothing to do.
    float idleEliteHold_ = 0.0f;
};

} // namespace app
