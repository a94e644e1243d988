/*
 * Stateless helpers: the player is looked up afresh on each call, and a line is configured only
 * when it is newly made. ShowLine then places the first two points of such a line and enables it.
 */
#include "game/Characters/TaskUtils.h"

#include "game/Managers/LevelManager.h"

namespace game::TaskUtils {

Character* LevelPlayer()
{
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr || !level->PlayerExist()) return nullptr;
    return level->CurrentPlayer.Get();
}

LineRenderer* FindOrAddLine(bt::Node& task, const Material& material, float startWidth, float endWidth,
                            bool& created)
{
    created = false;
    // An existing line is returned untouched, so the material and widths passed in have no effect
    // on it.
    if (LineRenderer* const line = task.GetComponent<LineRenderer>()) return line;
    LineRenderer* const line = task.gameObject().AddComponent<LineRenderer>();
    if (line == nullptr) return nullptr;
    created = true;
    line->SetMaterial(material);
    line->SetStartColor(material.BaseColor());
    line->SetEndColor(material.BaseColor());
    line->SetStartWidth(startWidth);
    line->SetEndWidth(endWidth);
    line->SetUseWorldSpace(true);
    line->SetPositionCount(2);
    line->SetSortingOrder(5);
    return line;
}

Vector3 Direction(Vector3 from, Vector3 to)
{
    const Vector3 offset = to - from;
    const float length = offset.Magnitude();
    // From (0, 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8). The threshold also
    // keeps tiny lengths out of the division.
    return length > 0.00001f ? offset / length : Vector3::Zero();
}

void ShowLine(LineRenderer& line, Vector3 from, Vector3 to)
{
    // A line that was found, not made, may have fewer points; any beyond the second are left as
    // they are.
    if (line.PositionCount() < 2) line.SetPositionCount(2);
    line.SetEnabled(true);
    line.SetPosition(0, from);
    line.SetPosition(1, to);
}

} // namespace game::TaskUtils
