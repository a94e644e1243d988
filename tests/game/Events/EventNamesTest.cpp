/*
 * Pins the event keys to their literal texts, so that a changed spelling in the constants fails
 * here. The table is written by hand: a new key is covered only once it gets a row, and the two UI
 * event names are checked separately by position.
 */
#include "game/Utils/EventNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace game {
namespace {

// The keys are the system's own texts: raisers, listeners, designer data and the log spell
// them byte for byte as below (misspellings included), so each must read exactly so.
TEST(EventNames, EveryKeyIsTheSystemsOwnText)
{
    // Both sides are string views, so the comparison is by content, not by address.
    // PrivicyPermitted and ValidatePrivicy are meant to be spelled this way; correcting only one
    // side breaks the match.
    const std::pair<std::string_view, std::string_view> keys[] = {
        {EventNames::GameStart, "GameStart"},
        {EventNames::EnterLevel, "EnterLevel"},
        {EventNames::EnterNextWave, "EnterNextWave"},
        {EventNames::LevelStateChanges, "LevelStateChanges"},
        {EventNames::Win, "Win"},
        {EventNames::FinishEquip, "FinishEquip"},
        {EventNames::OnSetExp, "OnSetExp"},
        {EventNames::OnLose, "OnLose"},
        {EventNames::FinishWave, "FinishWave"},
        {EventNames::GiveEnemyDamage, "GiveEnemyDamage"},
        {EventNames::ChangeWeapon, "ChangeWeapon"},
        {EventNames::OpenJoy, "OpenJoy"},
        {EventNames::CloseJoy, "CloseJoy"},
        {EventNames::DraggingEvent, "DraggingEvent"},
        {EventNames::SceneTransition, "SceneTransition"},
        {EventNames::FadeOutStart, "FadeOutStart"},
        {EventNames::FadeInFinish, "FadeInFinish"},
        {EventNames::OpenMainPanel, "OpenMainPanel"},
        {EventNames::CloseMainPanel, "CloseMainPanel"},
        {EventNames::KillElite, "KillElite"},
        {EventNames::PickWeapon, "PickWeapon"},
        {EventNames::FinishEquipWeapon, "FinishEquipWeapon"},
        {EventNames::LoginSuccess, "LoginSuccess"},
        {EventNames::PrivicyPermitted, "PrivicyPermitted"},
        {EventNames::ValidatePrivicy, "ValidatePrivicy"},
    };
    // EXPECT lets the loop go on, so one run reports all keys that differ.
    for (const auto& [key, text] : keys) {
        EXPECT_EQ(key, text);
    }
    // Guards the two index reads below and also fails when a name is added to the list.
    ASSERT_EQ(EventNames::UIEventNames.size(), 2u);
    EXPECT_EQ(EventNames::UIEventNames[0], "StartEquip");
    EXPECT_EQ(EventNames::UIEventNames[1], "EndEquip");
}

} // namespace
} // namespace game
