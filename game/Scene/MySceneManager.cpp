/*
 * Swaps the level's stage for the entry of datas at a given index. Both the GameStart event and
 * outside callers go through ChangeSceneByIndex, which checks the index before UpdateScene
 * replaces the stage object, the camera's profile and the global light and fog.
 */
#include "game/Scene/MySceneManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(MySceneManager);

void MySceneManager::OnEnable()
{
    EventManager::StartListening(EventNames::GameStart, EventManager::Listener(this, &MySceneManager::GameStart));
}

void MySceneManager::OnDisable()
{
    EventManager::StopListening(EventNames::GameStart, EventManager::Listener(this, &MySceneManager::GameStart));
}

void MySceneManager::GameStart() { ChangeSceneByIndex(StartSceneIndex); }

void MySceneManager::ChangeSceneByIndex(int index)
{
    // A level without stages has nothing to build.
    if (datas.empty()) return;
    // With three entries, 0 to 2 pass while -1 and 3 are refused; this check also makes the cast
    // to size_t below valid.
    if (index < 0 || index >= static_cast<int>(datas.size())) {
        Log::Error("MySceneManager on \"{}\": there is no stage {} (the level has {}); the stage stays",
                   gameObject().name, index, datas.size());
        return;
    }
    UpdateScene(datas[static_cast<std::size_t>(index)]);
}

void MySceneManager::UpdateScene(const ShiftSceneData& data)
{
    ChangeSceneObj(data);
    ChangePostProcess(data);
    ChangeEnvironmentLight(data);
}

void MySceneManager::ChangeSceneObj(const ShiftSceneData& data)
{
    if (GameObject* const old = CurrentScene.Get()) Destroy(old);
    // Cleared before the template is tested, so an entry without a Scene leaves no reference to
    // the destroyed stage.
    CurrentScene = nullptr;
    if (const GameObject* const stage = data.Scene.Get()) CurrentScene = Instantiate(*stage);
}

void MySceneManager::ChangePostProcess(const ShiftSceneData& data)
{
    Camera* const camera = Camera::Main();
    // Skips the profile alone: UpdateScene still goes on to set the light and fog.
    if (camera == nullptr) return;
    if (PostProcessVolume* const volume = camera->GetComponent<PostProcessVolume>()) volume->profile = data.profile;
}

void MySceneManager::ChangeEnvironmentLight(const ShiftSceneData& data)
{
    RenderSettings::SetAmbientLight(data.EnvLight);
    RenderSettings::SetFogDensity(data.FogDensity);
}

} // namespace game
