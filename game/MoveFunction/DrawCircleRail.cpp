/*
 * Hands its LineRenderer and material to DrawLine once, in Start, so the material must be set
 * before then; radius and centre are read again each frame and may change later.
 */
#include "game/MoveFunction/DrawCircleRail.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/Utils/DrawLine.h"

namespace game {

void DrawCircleRail::SetRequiredData(float radius, const Material& lineMaterial, Transform* centerTF)
{
    lineRadius = radius;
    lineMat = lineMaterial;
    center = Ref<Transform>(centerTF);
}

void DrawCircleRail::Start()
{
    LineRenderer* line = gameObject().GetComponent<LineRenderer>();
    // A renderer already on the object is reused.
    if (line == nullptr) line = gameObject().AddComponent<LineRenderer>();
    lineMoonCircle = Ref<LineRenderer>(line);
    DrawLine::InitLineCircleRender(line, lineMat);
}

void DrawCircleRail::Update()
{
    if (const Transform* const c = center.Get()) DrawLine::DrawCircle(*c, lineRadius);
}

REGISTER_COMPONENT(DrawCircleRail);

} // namespace game
