/*
 * Copies gold, experience and key count between SharedData and the save file, and restores the
 * player's transform in a routine that can span several frames.
 */
#include "game/Save/SaveManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Save/SaveConfig.h"
#include "game/Save/SaveController.h"
#include "game/Save/SharedData.h"

namespace game {

REGISTER_COMPONENT(SaveManager);

void SaveManager::Save()
{
    SaveController::Save<int>(SaveConfig::GoldSaveKey, SharedData::Gold.Value());
    SaveController::Save<float>(SaveConfig::ExpSaveKey, SharedData::Exp.Value());
    SaveController::Save<int>(SaveConfig::KeyCountSaveKey, SharedData::KeyCount.Value());
}

void SaveManager::InitSave()
{
    // Clearing the file before the routine starts makes its loads fall back to their defaults of
    // 0.
    if (!AutoSave) {
        SaveController::DeleteAllSave();
    }
    StartRoutine(LoadRoutine());
}

void SaveManager::OnApplicationQuit() { Save(); }

Routine SaveManager::LoadRoutine()
{
    SharedData::Gold = SaveController::Load<int>(SaveConfig::GoldSaveKey, 0);
    SharedData::Exp = SaveController::Load<float>(SaveConfig::ExpSaveKey, 0.0f);
    SharedData::KeyCount = SaveController::Load<int>(SaveConfig::KeyCountSaveKey, 0);
    // Checked before the wait, so a file without a player entry ends the routine at once.
    if (!SaveFile::KeyExists(SaveConfig::PlayerSaveKey)) {
        co_return;
    }
    // Tries again each frame, with no time limit, until player is set.
    while (!player) {
        co_await NextFrame{};
    }
    SaveController::LoadInto(SaveConfig::PlayerSaveKey, player->transform());
}

} // namespace game
