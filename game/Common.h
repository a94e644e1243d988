#pragma once
// Game code lives in namespace game and sees the engine's names unqualified,
// so the components read like the designers' vocabulary.
namespace engine {}
namespace game {
using namespace engine;
}
