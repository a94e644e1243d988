#pragma once

// What the end screens do to play again.

#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class GameUtils {
public:
    GameUtils() = delete;

    // The scene every run starts in.
    static constexpr const char* kFirstScene = "Level1";

    // Loads "Level1" anew at the end of the frame, which rebuilds every screen
    // from the start. `target` is not used.
    static void RestartGame(Transform* target = nullptr);
};

} // namespace game
