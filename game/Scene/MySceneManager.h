#pragma once

// Builds the level's stages. On "GameStart" (and at level start, through
// ChangeSceneByIndex) it builds the entry StartSceneIndex; the stage wipe
// builds another at its closed moment. A build destroys the previous stage
// object, makes the entry's template at its own place, then gives the main
// camera's post-processing volume the entry's profile and sets the ambient
// light and fog density, so at most one stage object exists.
//
// In a scene:
//   { "type": "MySceneManager", "StartSceneIndex": 0,
//     "datas": [ { "Scene": "templates/stages/Meadow.json", "profile": "profiles/Meadow.json",
//                  "EnvLight": [1, 1, 1, 1], "FogDensity": 0 } ] }
// StartSceneIndex must name an entry (checked at load). An index out of range
// at run time (a wave's SceneIndex) is an error line and changes nothing.

#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Scene/ShiftSceneData.h"
#include "game/Utils/Singleton.h"

namespace game {

class MySceneManager : public Singleton<MySceneManager> {
    ENGINE_COMPONENT(MySceneManager)
    MySceneManager() = default;

    // The live stage object; none until the first build.
    Ref<GameObject> CurrentScene;
    std::vector<ShiftSceneData> datas;
    int StartSceneIndex = 0;

    void GameStart();
    void ChangeSceneByIndex(int index);
    void UpdateScene(const ShiftSceneData& data);
    void ChangeSceneObj(const ShiftSceneData& data);
    void ChangePostProcess(const ShiftSceneData& data);
    void ChangeEnvironmentLight(const ShiftSceneData& data);

    template <class V>
    void Fields(V& v)
    {
        v("datas", datas);
        v("StartSceneIndex", StartSceneIndex, AtLeast(0));
        v.Check("StartSceneIndex", datas.empty() || StartSceneIndex < static_cast<int>(datas.size()),
                "must name an entry of datas");
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
