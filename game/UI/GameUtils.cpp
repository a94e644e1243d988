/*
 * Starts play over by loading the scene named in kFirstScene.
 */
#include "game/UI/GameUtils.h"

#include "engine/core/Scene.h"

namespace game {

void GameUtils::RestartGame(Transform* target)
{
    (void)target;
    SceneManager::LoadScene(kFirstScene);
}

} // namespace game
