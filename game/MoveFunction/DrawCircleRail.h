#pragma once

// Draws a circle of lineRadius around its centre into the game's one shared
// circle line (see DrawLine): the rail set up last owns the line, and every
// rail draws into it. Without a centre it draws nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Common.h"

namespace game {

class DrawCircleRail final : public Behaviour {
    ENGINE_COMPONENT(DrawCircleRail)
public:
    DrawCircleRail() = default;

    void SetRequiredData(float radius, const Material& lineMaterial, Transform* centerTF);

    // What a template's editor-bound SetRequiredData call gives it.
    template <class V>
    void Fields(V& v)
    {
        v("lineRadius", lineRadius);
        v("lineMat", lineMat);
        v("center", center);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> center;
    Ref<LineRenderer> lineMoonCircle;
    float lineRadius = 0.0f;
    Material lineMat;
};

} // namespace game
