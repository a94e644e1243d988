#pragma once

// The circle wipe between two stages, on the transition panel (whose object
// also carries the Image that draws it, with the circle-wipe material). The
// screen flow makes the panel on "SceneTransition" and sets sceneIdx in the
// same frame. From the panel's first frame:
//   FadeOut (FadeOutTime s): the clear circle around the player's screen point
//     closes ("_Distance" = 2500 x (1 - closeCurve)), the player pushed upward
//     from DelayTime s on; at its end the stage sceneIdx is built and the
//     player put at FadeoutInitPosition;
//   FadeIn (FadeInTime s): the circle opens ("_Distance" = 2500 x
//     openCurve(elapsed / flyUpTime)) while the player is pushed up; at its end
//     the player's collider comes back on, "FadeInFinish" is raised and the
//     panel removes itself.
// The player's sphere collider is off for the whole wipe; "FadeOutStart" is
// raised as it begins. Times are on the scaled clock: at time scale 0 the wipe
// holds where it is.
//
// In the panel's template:
//   { "type": "SceneController", "DelayTime": 0.2, "FadeOutTime": 2, "FadeInTime": 2, "flyUpTime": 2,
//     "FadeoutInitPosition": [0, -14, 0], "closeCurve": [[0, 0, 0, 0], [1, 1, 0, 0]],
//     "openCurve": [[0, 0, 0, 0], [1, 1, 0, 0]] }

#include <memory>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fsm/StateMachine.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/Characters/PlayerMove.h"
#include "game/Common.h"

namespace game {

class SceneController : public Behaviour {
    ENGINE_COMPONENT(SceneController)
public:
    enum class TranslationEnum { Null = 0, FadeOut = 1, FadeIn = 2 };

    // "_Distance" of the fully open picture.
    static constexpr float kOpenDistance = 2500.0f;

    SceneController() = default;
    SceneController(const SceneController& other);
    SceneController& operator=(const SceneController&) = delete;

    Ref<GameObject> playerObj;
    Ref<PlayerMove> move;
    // The panel's image, whose material is the wipe's.
    Ref<Image> image;
    std::unique_ptr<StateMachine<TranslationEnum>> stateMachine;
    float DelayTime = 0.2f;
    float FadeOutTime = 2.0f;
    float FadeInTime = 2.0f;
    float flyUpTime = 2.0f;
    Vector3 FadeoutInitPosition;
    Curve closeCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Curve openCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int sceneIdx = 0;
    bool TargetExist = false;
    Vector3 TargetPos;

    // The wipe's material; null without an image.
    Material* mat() const;
    void FocusOnTarget();
    Routine FadeOut_Enter();
    Routine FadeIn_Enter();

    template <class V>
    void Fields(V& v)
    {
        v("DelayTime", DelayTime, AtLeast(0), AtMost(3600));
        v("FadeOutTime", FadeOutTime, AtLeast(0), AtMost(3600));
        v("FadeInTime", FadeInTime, AtLeast(0), AtMost(3600));
        v("flyUpTime", flyUpTime, Above(0), AtMost(3600));
        v("FadeoutInitPosition", FadeoutInitPosition);
        v("closeCurve", closeCurve);
        v("openCurve", openCurve);
        v("TargetExist", TargetExist);
        v("TargetPos", TargetPos);
    }

protected:
    void Start() override;

private:
    void SetDistance(float distance) const;
    void PushPlayerUp() const;
    void SetPlayerCollider(bool on) const;
};

} // namespace game
