/*
 * Forwards each call to SaveFile with the preferences file name, so a key here does not collide
 * with the same key in the default save file.
 */
#include "engine/storage/PrefStore.h"

#include "engine/storage/SaveFile.h"

namespace engine {

int PrefStore::GetInt(std::string_view key, int defaultValue)
{
    // A stored value that is not an int, such as 1.5, also gives defaultValue.
    return SaveFile::Load<int>(key, defaultValue, kFileName);
}

bool PrefStore::SetInt(std::string_view key, int value) { return SaveFile::Save<int>(key, value, kFileName); }

bool PrefStore::HasKey(std::string_view key) { return SaveFile::KeyExists(key, kFileName); }

bool PrefStore::DeleteKey(std::string_view key) { return SaveFile::DeleteKey(key, kFileName); }

} // namespace engine
