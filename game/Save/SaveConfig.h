/*
 * Holds constants only; the deleted constructor keeps the class from being instantiated.
 */
#pragma once
// The save file's name and its keys.

#include "engine/storage/SaveFile.h"
#include "game/Common.h"

#include <string>

namespace game {

class SaveConfig {
public:
    SaveConfig() = delete;

    static inline const std::string SaveFileName = "SaveFile" + std::string(SaveFile::kExtension);
    // Saving and loading must use the same key text: after a change, values stored under the old
    // key are no longer found.
    static inline const std::string GoldSaveKey = "Gold";
    static inline const std::string ExpSaveKey = "Exp";
    static inline const std::string KeyCountSaveKey = "KeyCount";
    static inline const std::string PlayerSaveKey = "Player";
    static inline const std::string EnemySaveKey = "Enemy";
};

} // namespace game
