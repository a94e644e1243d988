#include "game/Utils/Processer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// The element types the game's chains use, compiled once here so a fault in the
// template shows up for every one of them.
namespace game {
template class Processer<bool>;
template class Processer<int>;
template class Processer<float>;
template class Processer<engine::Color>;
template class Processer<engine::Vector3>;
// Bullet and pickup templates (prototype objects).
template class Processer<const engine::GameObject*>;
} // namespace game
