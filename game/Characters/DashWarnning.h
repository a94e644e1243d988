#pragma once

// A dash's warning line without the dash: over dashWarnningDuringTime seconds
// a line grows from the enemy toward the point dashLength away in the
// player's direction at the start (it does not follow the player), then it is
// hidden and the task succeeds.
//
//     { "type": "DashWarnning", "dashLength": 9, "dashWarnningDuringTime": 0.6, "Width": 0.3,
//       "lineMaterial": { "Color": [1, 0.3, 0.2, 0.8] } }

#include "engine/bt/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Common.h"

namespace game {

class DashWarnning final : public bt::Action {
    ENGINE_BT_NODE(DashWarnning)
    DashWarnning() = default;
    DashWarnning(const DashWarnning& other)
        : bt::Action(other),
          dashLength(other.dashLength),
          dashWarnningDuringTime(other.dashWarnningDuringTime),
          lineMaterial(other.lineMaterial),
          Width(other.Width)
    {
    }

    float dashLength = 0.0f;
    // Seconds.
    float dashWarnningDuringTime = 0.0f;
    Ref<LineRenderer> line;
    Material lineMaterial;
    bt::Shared<float> Width = 1.0f;
    Vector3 dashForward;
    Vector3 dashDestination;
    float timeTicker = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("dashLength", dashLength);
        v("dashWarnningDuringTime", dashWarnningDuringTime);
        v("lineMaterial", lineMaterial);
        v("Width", Width);
    }

protected:
    void OnAwake() override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
};

} // namespace game
