#pragma once
#include "app/AppOptions.h"

namespace app {
// Sets up the engine for `options`, runs the game and returns the process exit code.
int RunGame(const AppOptions& options, const char* argv0);
} // namespace app
