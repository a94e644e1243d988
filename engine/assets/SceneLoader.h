#pragma once

// Scenes: assets/scenes/<Name>.json lists the scene's root objects, each an
// inline object tree (as in a template file) or a copy of a template:
//     [ { "name": "Main Camera", "components": [ ... ] },
//       { "template": "templates/player.json", "name": "Player", "position": [0, -3, 0] } ]
// References between objects are paths whose first name is a root object.
// Every reference is set before any object of the scene runs Awake.

#include <string>

namespace engine {

class AssetDatabase;
class Scene;
class World;

// Fills `scene` (the world's active scene, freshly made) from scenes/<name>.json.
// False, with the problems logged and kept in the database, when it is missing or broken;
// then nothing is added.
bool LoadSceneFromAssets(AssetDatabase& database, Scene& scene, const std::string& name);

// Makes SceneManager::LoadScene(name) build scenes from the assets. Without a database,
// AssetDatabase::Current() at the time of each load.
void InstallSceneLoader(World& world, AssetDatabase* database = nullptr);

} // namespace engine
