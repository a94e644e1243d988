#pragma once

// A moving star drags a chain of ConnectedCount copies of ConnectedObj along
// the path it has travelled. Its pose is recorded every physics step. While it
// moves off, a copy is laid out each time it has gone more than
// ConnectedDistance from the last mark: copy 0 at its starting point, copy k
// at the k-th mark. Once every copy is out, the record is a window of fixed
// length sliding one pose per physics step, so each copy follows the star's
// path at a fixed delay in physics steps, copy 0 the farthest behind. The
// copies are children of the star and go with it.
//
//     { "type": "ConnectedStar", "ConnectedObj": "templates/effects/StarSpark.json",
//       "ConnectedCount": 3, "ConnectedDistance": 0.3 }

#include <deque>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Pickups/RecordedPointsInfo.h"

namespace game {

class ConnectedStar : public Behaviour {
    ENGINE_COMPONENT(ConnectedStar)
public:
    ConnectedStar() = default;
    // A copy takes the settings; its chain is laid out anew.
    ConnectedStar(const ConnectedStar& other);
    ConnectedStar& operator=(const ConnectedStar&) = delete;

    TemplateRef ConnectedObj;
    int ConnectedCount = 3;
    // The star's poses, oldest first.
    std::deque<RecordedPointsInfo> SavedPoints;
    float ConnectedDistance = 0.3f;
    // The copies, in chain order.
    std::vector<Ref<GameObject>> CurrentConnectedObjs;
    // Game-clock time of the set-up; not read.
    float StartTime = 0.0f;
    // The star's position at the last mark.
    Vector3 LastPos;
    // For copy k, the index in SavedPoints of the pose it shows.
    std::vector<int> ConnectedIndexes;
    bool IsInited = false;
    // Copies laid out so far.
    int AvailableConnection = 0;

    // Makes the copies (children, inactive) and marks the starting point.
    void Init();
    void InitIfNeeded();

    template <class V>
    void Fields(V& v)
    {
        v("ConnectedObj", ConnectedObj);
        v("ConnectedCount", ConnectedCount, AtLeast(0), AtMost(64));
        v("ConnectedDistance", ConnectedDistance, AtLeast(0), AtMost(1000));
    }

protected:
    void Start() override;
    // The chain step.
    void FixedUpdate() override;
};

} // namespace game
