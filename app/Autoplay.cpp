#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Managers/EnemySpawnController.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/UI/JoyPanel.h"
#include "game/UI/PrivicyPanel/PrivicyPanelController.h"
#include "game/UI/StartPanelController.h"
#include "game/UI/UIController.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanel.h"
#include "game/UI/UIPanelController.h"
#include "game/UI/WeaponInfoController.h"
#include "game/UI/WeaponUpgradePanel.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;

// Game seconds an elite wave may wait for equipping, with the field clear and no panel
// open, before the player finishes equipping by hand. Longer than the loop's own pause
// after a cleared wave, so a weapon drop that is on its way still opens its panel first.
constexpr float kEliteEquipPatience = 2.0f;
// Where the finger goes down on the joystick, as fractions of the screen: low in the
// middle, where a thumb rests and no other screen takes touches.
constexpr float kStickAnchorX = 0.5f;
constexpr float kStickAnchorY = 0.25f;
// How far the finger slides from there, as a share of the stick's reach: well past the
// dead zone, short of the rim.
constexpr float kStickSlide = 0.6f;

void PrintToStdout(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool NameSaysClose(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("close") != std::string::npos;
}

// The panel's close button: the first interactable button whose object is named for closing.
engine::Button* CloseButtonOf(engine::GameObject& panel)
{
    for (engine::Button* const button : panel.GetComponentsInChildren<engine::Button>()) {
        if (button->IsInteractable() && NameSaysClose(button->gameObject().name)) return button;
    }
    return nullptr;
}

// The open panels on the UI canvas, topmost (made last) first.
std::vector<game::UIPanelController*> OpenPanels()
{
    std::vector<game::UIPanelController*> panels;
    game::UIManager* const ui = game::UIManager::Instance();
    engine::Canvas* const canvas = ui != nullptr ? ui->_canvas.Get() : nullptr;
    if (canvas == nullptr) return panels;
    const engine::Transform& root = canvas->transform();
    for (int i = root.ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& child = root.GetChild(i)->gameObject();
        if (!child.ActiveInHierarchy()) continue;
        game::UIPanelController* const controller = child.GetComponent<game::UIPanelController>();
        if (controller == nullptr) continue;
        const game::UIPanel* const panel = controller->_panel();
        if (panel != nullptr && panel->IsClosed()) continue;
        panels.push_back(controller);
    }
    return panels;
}

// The topmost open panel that holds the wave loop, or null: one that pauses the game, or
// one with a close button (the upgrade screen's close ends an equipping pause). The HUD
// and the joystick hold nothing.
game::UIPanelController* HoldingPanel()
{
    for (game::UIPanelController* const controller : OpenPanels()) {
        if (controller->HoldsPause() || CloseButtonOf(controller->gameObject()) != nullptr) {
            return controller;
        }
    }
    return nullptr;
}

// The joystick panel the screen flow has on screen now, taking touches, or null.
game::JoyPanel* Joystick()
{
    game::UIManager* const ui = game::UIManager::Instance();
    const game::UIController* flow = ui != nullptr ? ui->_controller.Get() : nullptr;
    // The screen flow may sit on an object of its own rather than beside the UI manager.
    if (flow == nullptr) flow = engine::FindObjectOfType<game::UIController>();
    engine::GameObject* const panel = flow != nullptr ? flow->curJoyPanel.Get() : nullptr;
    if (panel == nullptr || !panel->ActiveInHierarchy()) return nullptr;
    game::JoyPanel* const joy = panel->GetComponent<game::JoyPanel>();
    return joy != nullptr && joy->IsActiveAndEnabled() && joy->AcceptInput ? joy : nullptr;
}

// Whether a touch at `screen` reaches `target` (or something inside it) first.
bool TouchReaches(engine::Vector2 screen, const engine::GameObject& target)
{
    engine::UISystem* const ui = engine::UISystem::Current();
    engine::GameObject* const hit = ui != nullptr ? ui->Raycast(screen) : nullptr;
    for (const engine::Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->gameObject() == &target) return true;
    }
    return false;
}

} // namespace

Autoplay::Autoplay(Printer print, Loop loop) : print_(std::move(print)), loop_(loop)
{
    if (!print_) print_ = &PrintToStdout;
}

Vector2 Autoplay::Heading(Vector2 position) const
{
    const float rx = loop_.radiusX;
    const float ry = loop_.radiusY;
    // Where the player stands on the loop, as an angle of the ellipse's own parameter.
    const float here = std::atan2(position.y / ry, position.x / rx);
    const float ahead = here + loop_.leadDegrees * engine::Mathf::Deg2Rad;
    const Vector2 target{rx * std::cos(ahead), ry * std::sin(ahead)};
    const Vector2 toTarget = target - position;
    const float length = toTarget.Magnitude();
    if (length < 1e-4f) return Vector2{-std::sin(here), std::cos(here)};
    return toTarget / length;
}

void Autoplay::Subscribe()
{
    using game::EventManager;
    using game::EventNames;
    subscribed_ = true; // once: a scene without an event manager has no run to report
    if (EventManager::instance() == nullptr) return;
    EventManager::StartListening(EventNames::EnterNextWave, EventManager::Listener(this, &Autoplay::OnEnterNextWave));
    EventManager::StartListening(EventNames::FinishWave, EventManager::Listener(this, &Autoplay::OnFinishWave));
    EventManager::StartListening(EventNames::Win, EventManager::Listener(this, &Autoplay::OnWin));
    EventManager::StartListening(EventNames::OnLose, EventManager::Listener(this, &Autoplay::OnLose));
}

void Autoplay::Input()
{
    ++frames_;
    if (finished_) return;
    if (!subscribed_) Subscribe();
    // The game raises "GameStart" in the first frame; the start button can be pressed after it.
    if (!enteredLevel_ && frames_ >= 2) {
        // A first launch shows the consent screen before the start screen.
        if (AcceptConsent()) return;
        enteredLevel_ = true;
        level_ = engine::FindObjectOfType<game::LevelController>();
        PressStart();
        return;
    }
    if (!enteredLevel_) return;
    if (CloseHoldingPanels()) return;
    FinishEquippingWhenNothingIsLeft();
    Steer();
}

void Autoplay::PressStart()
{
    // The start screen's button raises "EnterLevel" and takes the screen away; only
    // without a start screen is the event raised directly.
    for (game::UIPanelController* const panel : OpenPanels()) {
        const auto* const start = dynamic_cast<const game::StartPanelController*>(panel);
        const engine::Button* const button = start != nullptr ? start->StartButton.Get() : nullptr;
        if (button == nullptr) continue;
        if (!Tap(*button)) engine::Log::Error("autoplay: the start button is covered; nothing to press");
        return;
    }
    game::EventManager::TriggerEvent(game::EventNames::EnterLevel);
}

bool Autoplay::AcceptConsent()
{
    for (game::UIPanelController* const panel : OpenPanels()) {
        const auto* const consent = dynamic_cast<const game::PrivicyPanelController*>(panel);
        if (consent == nullptr) continue;
        const engine::Toggle* const toggle = consent->UserPermitted.Get();
        const engine::Button* const button = consent->ContinueButton.Get();
        if (toggle == nullptr || button == nullptr) return false;
        // Tick the box, then press continue, one tap a frame.
        if (!toggle->IsOn()) {
            if (!Tap(toggle->gameObject())) engine::Log::Error("autoplay: the consent toggle is covered");
            return true;
        }
        if (button->IsInteractable() && !Tap(*button)) engine::Log::Error("autoplay: the continue button is covered");
        return true;
    }
    return false;
}

bool Autoplay::Tap(const engine::Button& button) { return Tap(button.gameObject()); }

bool Autoplay::Tap(const engine::GameObject& target)
{
    // A button tapped in the frame before is still closing its screen; one tap is enough.
    if (lastTapped_ == target.GetInstanceID() && lastTapFrame_ + 1 >= frames_) return true;
    if (engine::UISystem* const ui = engine::UISystem::Current()) ui->Layout();
    const Vector2 at = engine::UISystem::ScreenRectOf(target).Center();
    if (!TouchReaches(at, target)) return false;
    LiftFinger();
    engine::Input::InjectPointerDown(at.x, at.y);
    engine::Input::InjectPointerUp(at.x, at.y);
    lastTapped_ = target.GetInstanceID();
    lastTapFrame_ = frames_;
    return true;
}

void Autoplay::LiftFinger()
{
    if (!fingerDown_) return;
    engine::Input::InjectPointerUp(fingerAt_.x, fingerAt_.y);
    fingerDown_ = false;
    heldJoystick_.Reset();
}

void Autoplay::Steer()
{
    game::LevelManager* const level = game::LevelManager::Instance();
    game::JoyPanel* const joy = Joystick();
    if (level == nullptr || !level->PlayerExist() || joy == nullptr) {
        LiftFinger();
        return;
    }
    if (fingerDown_ && heldJoystick_.Get() != &joy->gameObject()) {
        LiftFinger(); // that joystick went; the finger goes down on this one next frame
        return;
    }
    if (!fingerDown_) {
        const Vector2 at{kStickAnchorX * static_cast<float>(engine::Screen::Width()),
                         kStickAnchorY * static_cast<float>(engine::Screen::Height())};
        if (!TouchReaches(at, joy->gameObject())) return; // something covers the stick
        engine::Input::InjectPointerDown(at.x, at.y);
        fingerDown_ = true;
        fingerAt_ = at;
        stickCentre_ = at;
        heldJoystick_ = &joy->gameObject();
        // The drag tracker starts where the finger is when the press is routed, so the
        // slide begins next frame.
        return;
    }
    const game::UIDragUtils* const drag = joy->_drag.Get();
    const float multiplier = drag != nullptr && drag->DragMultiplier != 0.0f ? std::fabs(drag->DragMultiplier) : 1.0f;
    const float slide = kStickSlide * joy->MaxDragRange / multiplier;
    const Vector2 heading = Heading(level->CurrentPlayer->transform().Position().XY());
    const Vector2 to = stickCentre_ + heading * slide;
    if (to.x != fingerAt_.x || to.y != fingerAt_.y) {
        engine::Input::InjectPointerMove(to.x, to.y);
        fingerAt_ = to;
    }
}

void Autoplay::LateFrame()
{
    if (finished_ || !enteredLevel_) return;
    CountKills();
}

void Autoplay::EndFrame()
{
    if (finished_ || outcome_ == Outcome::None) return;
    if (outcome_ == Outcome::Lose) {
        const game::LevelManager* const level = game::LevelManager::Instance();
        PrintWaveLine(level != nullptr ? level->CurrentWaveIndex : 0);
        PrintOutcome("OnLose");
    } else {
        PrintOutcome("Win");
    }
    finished_ = true;
}

void Autoplay::GiveUp(bool stuck)
{
    if (finished_) return;
    const game::LevelManager* const level = game::LevelManager::Instance();
    print_(fmt::format("{} in wave {} after {:.2f} s of game time", stuck ? "Stuck" : "Stopped",
                       level != nullptr ? level->CurrentWaveIndex : 0, engine::Time::TimeSinceStart()));
}

void Autoplay::OnEnterNextWave() { killsThisWave_ = 0; }

void Autoplay::OnFinishWave()
{
    if (finished_) return;
    const game::LevelManager* const level = game::LevelManager::Instance();
    PrintWaveLine(level != nullptr ? level->CurrentWaveIndex : 0);
}

void Autoplay::OnWin()
{
    if (outcome_ == Outcome::None) outcome_ = Outcome::Win;
}

void Autoplay::OnLose()
{
    if (outcome_ == Outcome::None) outcome_ = Outcome::Lose;
}

bool Autoplay::CloseHoldingPanels()
{
    // A screen with a close button is closed as soon as it shows, as a player would:
    // the upgrade screen's close is what ends an equipping pause.
    game::UIPanelController* const panel = HoldingPanel();
    if (panel == nullptr) return false;
    // On the upgrade screen it first buys every upgrade the gold pays for, one a frame.
    if (const auto* const upgrades = dynamic_cast<const game::WeaponUpgradePanel*>(panel)) {
        for (const game::WeaponInfoController* const card :
             {upgrades->weaponController1.Get(), upgrades->weaponController2.Get(), upgrades->weaponController3.Get()}) {
            const engine::Button* const buy = card != nullptr ? card->UpgradeBtn.Get() : nullptr;
            if (buy != nullptr && buy->IsInteractable() && buy->gameObject().ActiveInHierarchy() && Tap(*buy)) {
                return true;
            }
        }
    }
    // One tap a frame, on the close button where the panel has one.
    if (const engine::Button* const close = CloseButtonOf(panel->gameObject())) {
        if (Tap(*close)) return true;
        engine::Log::Error("autoplay: the close button of \"{}\" is covered", panel->gameObject().name);
    }
    LiftFinger();
    panel->ClosePanel();
    return true;
}

bool Autoplay::EliteHold() const
{
    const game::LevelController* const level = level_.Get();
    return level != nullptr && level->SpawnedElite;
}

void Autoplay::FinishEquippingWhenNothingIsLeft()
{
    const game::LevelController* const level = level_.Get();
    const game::LevelManager* const registry = game::LevelManager::Instance();
    const bool waiting = EliteHold() && registry != nullptr && level->enemySpawnController != nullptr &&
                         level->enemySpawnController->FinishSpawn && !registry->EnemiesPresent() &&
                         HoldingPanel() == nullptr;
    if (!waiting) {
        idleEliteHold_ = 0.0f;
        return;
    }
    idleEliteHold_ += engine::Time::DeltaTime();
    if (idleEliteHold_ <= kEliteEquipPatience) return;
    idleEliteHold_ = 0.0f;
    game::EventManager::TriggerEvent(game::EventNames::FinishEquipWeapon);
}

void Autoplay::CountKills()
{
    game::LevelManager* const level = game::LevelManager::Instance();
    if (level == nullptr) return;
    for (const engine::Ref<game::Character>& entry : level->CurrentEnemies) {
        game::Character* const enemy = entry.Get();
        if (enemy == nullptr || enemies_.count(entry.Id()) != 0) continue;
        enemies_.emplace(entry.Id(), engine::Ref<game::CharacterHealth>(enemy->GetComponent<game::CharacterHealth>()));
    }
    for (auto it = enemies_.begin(); it != enemies_.end();) {
        const game::CharacterHealth* const health = it->second.Get();
        if (health == nullptr) {
            it = enemies_.erase(it); // gone without dying (it left the field)
        } else if (health->IsDied) {
            ++killsThisWave_;
            it = enemies_.erase(it);
        } else {
            ++it;
        }
    }
    if (level->PlayerExist()) {
        if (const auto* const health = level->CurrentPlayer->GetComponent<game::CharacterHealth>()) {
            lastHealth_ = health->CurrentHealth;
        }
    }
}

void Autoplay::PrintWaveLine(int wave)
{
    print_(fmt::format("wave {}: killed {}, health {}, gold {}", wave, killsThisWave_, lastHealth_,
                       game::SharedData::Gold.Value()));
}

void Autoplay::PrintOutcome(const char* outcome)
{
    print_(fmt::format("{} after {:.2f} s of game time", outcome, engine::Time::TimeSinceStart()));
}

} // namespace app
