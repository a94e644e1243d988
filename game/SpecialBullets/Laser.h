#pragma once

// A bullet that is a beam: it does not fly. Every frame its movement
// controller traces the beam from the bullet along its up axis in steps of
// DistanceInterval, damages the first character each step touches and draws
// the beam with _renderer (see BulletMovementController::CalculateLaser).
// The laser's own step runs the line's width and colour over Interval.
//
// In a bullet template:
//     { "type": "Laser", "_renderer": ".", "DistanceInterval": 0.5, "Distance": 8,
//       "Interval": 0.3, "StartColor": [1, 1, 1, 1], "EndColor": [1, 0.2, 0.2, 1],
//       "ScaleCurve": [ { "time": 0, "value": 0.2 }, { "time": 1, "value": 1 } ], "SizeMultiplier": 0.3 },
//     { "type": "LineRenderer" }, { "type": "DMG", "TargetTeam": "Enemy", "DmgInterval": 0.2 }

#include "engine/assets/Serialize.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/LineRenderer.h"
#include "game/Bullets/Bullet.h"
#include "game/Common.h"

namespace game {

class Laser : public Bullet {
    ENGINE_COMPONENT(Laser)
public:
    // A beam with more steps than this is cut there, so that no data can
    // stall a frame.
    static constexpr int MaxSteps = 4096;

    // Draws the beam.
    Ref<LineRenderer> _renderer;
    // Length of one beam step in world units; must be above 0.
    float DistanceInterval = 0.0f;
    // Beam length in world units; a distance condition on the bullet sets it.
    float Distance = 0.0f;
    // Stop at the first character of the damaged side, or near the target position.
    bool EndAtTarget = false;
    float TargetThreshold = 0.0f;
    // Seconds over which width and colour run their course.
    float Interval = 1.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    // Width factor over that course, times SizeMultiplier.
    Curve ScaleCurve = Curve::Constant(0.0f, 1.0f, 1.0f);
    float SizeMultiplier = 1.0f;
    // Frame time summed since the laser began.
    float CurrentTime = 0.0f;

    // Set by the movement controller when a movement record sizes the beam:
    // then the record's width shows and this step leaves the width alone.
    bool WidthFromRecords = false;

    template <class V>
    void Fields(V& v)
    {
        Bullet::Fields(v);
        v("_renderer", _renderer);
        v("DistanceInterval", DistanceInterval, Required, Above(0));
        v("Distance", Distance, AtLeast(0));
        v("EndAtTarget", EndAtTarget);
        v("TargetThreshold", TargetThreshold, AtLeast(0));
        v("Interval", Interval, Above(0));
        v("StartColor", StartColor);
        v("EndColor", EndColor);
        v("ScaleCurve", ScaleCurve);
        v("SizeMultiplier", SizeMultiplier, AtLeast(0));
    }

protected:
    void Update() override;
};

} // namespace game
