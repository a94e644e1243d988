#pragma once
// The scripted player of `game --headless --autoplay`: it plays the level from the
// start screen to its outcome so that a whole run can be checked unattended.
//
// What it does, as a player would:
// - once the game has started, it raises "EnterLevel" by pressing the start screen's
//   button (or directly, when there is no start screen);
// - every physics step it steers the player round a steady loop of the arena through
//   the typed event "DraggingEvent", as the joystick does (and after it, so the stick
//   lying idle does not stop the player);
// - it closes any panel that holds the wave loop, pressing its close button where it
//   has one: a panel that pauses the game, and while an elite wave waits for equipping,
//   a panel with a close button (the weapon panel's raises "FinishEquipWeapon"); when
//   such a wave waits with the field clear and nothing on screen to close, it finishes
//   equipping itself ("FinishEquipWeapon"), as that close button would.
//
// What it prints (through `print`, one line each):
//     wave 3: killed 14, health 87, gold 120      at each "FinishWave", and for the
//                                                 wave being fought when the player dies
//     Win after 215.33 s of game time             or "OnLose after ..." as the last line
//
// A system rather than a component, so it survives the scene and sees every frame;
// add it to the world before the standard systems so that its physics-step hook runs
// after every FixedUpdate (the joystick's) and before the physics integrates.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"

namespace game {
class CharacterHealth;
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
    void PhysicsStep(float fixedDeltaTime) override;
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
    void CloseHoldingPanels();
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

    // Enemies on the field, by object id, until they die or go.
    std::map<uint64_t, engine::Ref<game::CharacterHealth>> enemies_;
    int killsThisWave_ = 0;
    int lastHealth_ = 0;
    // Game time since an elite wave has been waiting for equipping with nothing to do.
    float idleEliteHold_ = 0.0f;
};

} // namespace app
