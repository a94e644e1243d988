#pragma once

// Every event key used on the event manager and the typed event centre. Each
// key's text equals its member's name, so a key can be spelt either way.

#include <array>
#include <string_view>

namespace game {

struct EventNames {
    static constexpr std::string_view GameStart = "GameStart";
    static constexpr std::string_view EnterLevel = "EnterLevel";
    static constexpr std::string_view EnterNextWave = "EnterNextWave";
    static constexpr std::string_view LevelStateChanges = "LevelStateChanges";
    static constexpr std::string_view Win = "Win";
    static constexpr std::string_view FinishEquip = "FinishEquip";
    static constexpr std::string_view OnSetExp = "OnSetExp";
    static constexpr std::array<std::string_view, 2> UIEventNames = {"StartEquip", "EndEquip"};
    static constexpr std::string_view OnLose = "OnLose";
    static constexpr std::string_view FinishWave = "FinishWave";
    static constexpr std::string_view GiveEnemyDamage = "GiveEnemyDamage";
    static constexpr std::string_view ChangeWeapon = "ChangeWeapon";
    static constexpr std::string_view OpenJoy = "OpenJoy";
    static constexpr std::string_view CloseJoy = "CloseJoy";
    // Event centre: drag flag (bool) and drag vector (Vector3).
    static constexpr std::string_view DraggingEvent = "DraggingEvent";
    // Event centre: the stage index (int).
    static constexpr std::string_view SceneTransition = "SceneTransition";
    static constexpr std::string_view FadeOutStart = "FadeOutStart";
    static constexpr std::string_view FadeInFinish = "FadeInFinish";
    static constexpr std::string_view OpenMainPanel = "OpenMainPanel";
    // Event centre, no arguments.
    static constexpr std::string_view CloseMainPanel = "CloseMainPanel";
    static constexpr std::string_view KillElite = "KillElite";
    static constexpr std::string_view PickWeapon = "PickWeapon";
    static constexpr std::string_view FinishEquipWeapon = "FinishEquipWeapon";
    static constexpr std::string_view LoginSuccess = "LoginSuccess";
    static constexpr std::string_view PrivicyPermitted = "PrivicyPermitted";
    static constexpr std::string_view ValidatePrivicy = "ValidatePrivicy";
};

} // namespace game
