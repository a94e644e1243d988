#pragma once

// A tween set up on a template: a damage number's pop, a star's flicker.
// Play() starts it (again from the start); PlayOnEnable starts it whenever the
// object is enabled. Kinds: LocalMove and Scale blend From to To (vectors),
// Color blends FromColor to ToColor on the object's Graphic.
//
// In data:
//   { "type": "TweenPlayer", "Kind": "Scale", "From": [0.6, 0.6, 1], "To": [1, 1, 1],
//     "Duration": 0.25, "Curve": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 1.3},
//     {"time": 1, "value": 1} ], "Loops": 1, "PlayOnEnable": false }
//   Loops <= 0 repeats until stopped (give the curve a "postWrap" of "Loop" or "PingPong").

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind { LocalMove, Scale, Color };
ENGINE_ENUM_NAMES(TweenKind, LocalMove, Scale, Color)

class TweenPlayer final : public Behaviour {
    ENGINE_COMPONENT(TweenPlayer)
    TweenPlayer() = default;
    // A copy is not playing.
    TweenPlayer(const TweenPlayer& other);
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    TweenKind Kind = TweenKind::Scale;
    Vector3 From = Vector3::One();
    Vector3 To = Vector3::One();
    engine::Color FromColor = engine::Color::White();
    engine::Color ToColor = engine::Color::White();
    float Duration = 0.3f;
    Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int Loops = 1;
    bool PlayOnEnable = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return Tween::IsActive(handle_); }

    template <class V>
    void Fields(V& v)
    {
        v("Kind", Kind);
        v("From", From);
        v("To", To);
        v("FromColor", FromColor);
        v("ToColor", ToColor);
        v("Duration", Duration, Above(0));
        v("Curve", curve);
        v("Loops", Loops);
        v("PlayOnEnable", PlayOnEnable);
    }

protected:
    void OnEnable() override;

private:
    TweenHandle handle_;
};

} // namespace engine
