#pragma once

// Assets loaded by a path under assets/Resources/, written without the extension:
//     const GameObject* effect = Resources::Load<GameObject>("Particles/EnemySpawnEffect");
//     const WeaponPropertyConfig* config = Resources::Load<WeaponPropertyConfig>("Properties/WeaponPropertyConfig");
// Goes through AssetDatabase::Current(), so it is loaded once and shared.

#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"

namespace engine {

struct Resources {
    // "Particles/EnemySpawnEffect" -> "Resources/Particles/EnemySpawnEffect.json".
    static std::string FilePath(std::string_view path);

    // Null (with the error logged) when missing or broken.
    template <class T>
    static const T* Load(std::string_view path)
    {
        return AssetDatabase::Current().Load<T>(FilePath(path));
    }
};

} // namespace engine
