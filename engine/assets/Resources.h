#pragma once

// Assets loaded by a path under assets/Resources/, written without the extension:
//     const GameObject* effect = Resources::Load<GameObject>("Particles/EnemySpawnEffect");
//     const WeaponPropertyConfig* config = Resources::Load<WeaponPropertyConfig>("Properties/WeaponPropertyConfig");
//     std::vector<const WaveClip*> clips = Resources::LoadAll<WaveClip>("WaveClipTemplates");
// Goes through AssetDatabase::Current(), so it is loaded once and shared.

#include <string>
#include <string_view>
#include <vector>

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

    // The asset file paths (relative to assets/) of every .json file in the folder
    // "Resources/<folder>" and the folders below it, in path order; none when the folder is
    // missing. A folder path that is absolute or climbs out of Resources/ is refused (error line).
    static std::vector<std::string> FilesIn(std::string_view folder);

    // Every asset of the folder that loads, in path order; a broken file is left out with its
    // errors logged.
    template <class T>
    static std::vector<const T*> LoadAll(std::string_view folder)
    {
        std::vector<const T*> assets;
        for (const std::string& file : FilesIn(folder))
            if (const T* asset = AssetDatabase::Current().Load<T>(file)) assets.push_back(asset);
        return assets;
    }

    // A path the game loads at run time, declared once beside its use, so that every such
    // path is loaded and checked before the game starts (a broken one stops it there):
    //     const bool kElitePanelDeclared = Resources::Declare<GameObject>("UI/ElitePanel");
    // at namespace scope in the .cpp that loads it. Returns true.
    template <class T>
    static bool Declare(std::string_view path)
    {
        Declared().push_back({std::string(path), [](AssetDatabase& db, const std::string& file) {
                                  return db.Load<T>(file) != nullptr;
                              }});
        return true;
    }

    // Loads every declared path through `db`; false when one is missing or broken (the
    // problems are in db.Errors(), the first file of each named).
    static bool LoadDeclared(AssetDatabase& db);
    // The declared paths, in declaration order.
    static std::vector<std::string> DeclaredPaths();

private:
    struct Declaration {
        std::string path;
        bool (*load)(AssetDatabase&, const std::string&);
    };
    static std::vector<Declaration>& Declared();
};

} // namespace engine
