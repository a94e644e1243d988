#pragma once
// The game's door to the save-file store. Saving and loading use the store's
// default file, which is the file SaveConfig names, so deleting acts on what
// saving wrote.

#include "engine/storage/SaveFile.h"
#include "game/Common.h"
#include "game/Save/SaveConfig.h"

#include <string_view>

namespace game {

class SaveController {
public:
    SaveController() = delete;

    template <class T>
    static bool Save(std::string_view key, const T& value)
    {
        return SaveFile::Save(key, value);
    }

    template <class T>
    static T Load(std::string_view key, T defaultValue)
    {
        return SaveFile::Load<T>(key, defaultValue);
    }

    template <class T>
    static bool LoadInto(std::string_view key, T& target)
    {
        return SaveFile::LoadInto(key, target);
    }

    static bool DeleteSave(std::string_view key) { return SaveFile::DeleteKey(key, SaveConfig::SaveFileName); }
    static bool DeleteAllSave() { return SaveFile::DeleteFile(SaveConfig::SaveFileName); }
};

} // namespace game
