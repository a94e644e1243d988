#pragma once

// What the enemies' behaviour-tree tasks share: the level's player and the
// enemy's warning line.

#include "engine/bt/Node.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Characters/Character.h"
#include "game/Common.h"

namespace game::TaskUtils {

// The level's current player while it exists; null otherwise.
Character* LevelPlayer();

// The enemy's line renderer; when it has none, a new one with `material`, the
// given widths and two world-space points. `created` tells which it was.
LineRenderer* FindOrAddLine(bt::Node& task, const Material& material, float startWidth, float endWidth,
                            bool& created);

// Unit vector (three axes) from `from` to `to`; zero when they coincide.
Vector3 Direction(Vector3 from, Vector3 to);

// Shows the line from `from` to `to`.
void ShowLine(LineRenderer& line, Vector3 from, Vector3 to);

} // namespace game::TaskUtils
