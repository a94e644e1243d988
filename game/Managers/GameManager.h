#pragma once

// Starts the game once the scene is up: on its first frame it sets up the UI
// and raises "GameStart" (or, when the screen flow has a consent screen,
// "ValidatePrivicy", which opens it; its close starts the game); every "PrivicyPermitted" (each close of the consent
// panel) raises "GameStart" again, so the start stage and the start screens
// are built once more.

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class GameManager : public Behaviour {
    ENGINE_COMPONENT(GameManager)
public:
    GameManager() = default;

    // Init of the UI manager (canvas, UI camera, screen flow).
    void InitUIManager();
    // Raises "GameStart".
    void StartGame();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
