/*
 * Starts the tween its fields describe through Tween and keeps the handle, which Stop and
 * IsPlaying use to reach it again.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"

namespace engine {

// handle_ is not copied; otherwise Stop on the copy would end the original's tween.
TweenPlayer::TweenPlayer(const TweenPlayer& other)
    : Behaviour(other), Kind(other.Kind), From(other.From), To(other.To), FromColor(other.FromColor),
      ToColor(other.ToColor), Duration(other.Duration), curve(other.curve), Loops(other.Loops),
      PlayOnEnable(other.PlayOnEnable)
{
}

void TweenPlayer::Play()
{
    // Ends the earlier run first, so it does not go on writing beside the new one; the handle also
    // stays empty if no Graphic is found below.
    Stop();
    Transform& t = transform();
    switch (Kind) {
    case TweenKind::LocalMove: handle_ = Tween::LocalMove(t, From, To, Duration, curve, {}, Loops); break;
    case TweenKind::Scale: handle_ = Tween::Scale(t, From, To, Duration, curve, {}, Loops); break;
    case TweenKind::Color:
        if (Graphic* g = GetComponent<Graphic>()) {
            handle_ = Tween::Fade(*g, FromColor, ToColor, Duration, curve, {}, Loops);
        } else {
            Log::Error("TweenPlayer on \"{}\": a Color tween needs a Graphic on the same object", gameObject().name);
        }
        break;
    }
}

void TweenPlayer::Stop()
{
    Tween::Kill(handle_);
    handle_ = {};
}

void TweenPlayer::OnEnable()
{
    if (PlayOnEnable) {
        Play();
    }
}

REGISTER_COMPONENT(TweenPlayer);

} // namespace engine
